// Starting the windowed program where no graphical session can be opened: one line that says so
// and a documented exit status, in place of Qt's abort and its advice to reinstall.
#pragma once

#include <QString>
#include <QtGlobal>

namespace kelvane {

// While it lives (around the QApplication's construction), Qt's messages are held back; a fatal
// one, which is how Qt reports a platform it could not open, prints the one line and ends the
// process with `status`. When it goes, the held messages are written out as Qt would have.
class GraphicalSessionGuard {
public:
    explicit GraphicalSessionGuard(int status);
    ~GraphicalSessionGuard();
    GraphicalSessionGuard(const GraphicalSessionGuard&) = delete;
    GraphicalSessionGuard& operator=(const GraphicalSessionGuard&) = delete;

private:
    QtMessageHandler previous_;
};

} // namespace kelvane
