/*
 * Asks the kernel which user is at the other end of a connected local socket and compares that
 * with this process's effective user; a failed query counts as a different user.
 */
#include "control/peer_user.hpp"

#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>

namespace kelvane::control {

bool peerIsThisUser(qintptr socketDescriptor) {
    const int fd = static_cast<int>(socketDescriptor);
#ifdef __linux__
    struct ucred credentials {};
    socklen_t length = sizeof credentials;
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0) {
        return false;
    }
    return credentials.uid == ::geteuid();
#else
    uid_t user = 0;
    gid_t group = 0;
    if (::getpeereid(fd, &user, &group) != 0) {
        return false;
    }
    return user == ::geteuid();
#endif
}

} // namespace kelvane::control
