#include "launch/graphical_session.hpp"

#include "texts/command_texts.hpp"
#include "texts/translation.hpp"

#include <QLocale>
#include <QStringList>
#include <QTranslator>

#include <cstdio>
#include <cstdlib>

namespace kelvane {
namespace {

// A message handler is a plain function, so what it needs lives here; one guard at a time.
int statusOnFatal = 1;
QStringList& heldMessages() {
    static QStringList held;
    return held;
}

void holdOrStop(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtFatalMsg) {
        heldMessages().push_back(qFormatLogMessage(type, context, message));
        return;
    }
    // The application is not there yet to hold an installed translation.
    QTranslator translator;
    loadTranslation(translator, QLocale());
    const QByteArray line = texts::needsGraphicalSession(translator).toLocal8Bit();
    std::fprintf(stderr, "%s\n", line.constData());
    std::fflush(stderr);
    std::_Exit(statusOnFatal);
}

} // namespace

GraphicalSessionGuard::GraphicalSessionGuard(int status) {
    statusOnFatal = status;
    heldMessages().clear();
    previous_ = qInstallMessageHandler(holdOrStop);
}

GraphicalSessionGuard::~GraphicalSessionGuard() {
    qInstallMessageHandler(previous_);
    for (const QString& message : std::as_const(heldMessages())) {
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
    }
    heldMessages().clear();
}

} // namespace kelvane
