/*
 * Waits on one socket with the platform's poll call, asking only for one event; a ready socket and
 * a timeout both return true.
 */
#include "platform/SocketWait.h"

#ifdef _WIN32
#include <winsock2.h>

bool waitForSocket(long long socket, bool forReading, int milliseconds) {
    WSAPOLLFD wait{static_cast<SOCKET>(socket), forReading ? POLLRDNORM : POLLWRNORM, 0};
    return WSAPoll(&wait, 1, milliseconds) != SOCKET_ERROR;
}

#else
#include <poll.h>
#include <cerrno>

bool waitForSocket(long long socket, bool forReading, int milliseconds) {
    pollfd wait{static_cast<int>(socket), static_cast<short>(forReading ? POLLIN : POLLOUT), 0};
    // A wait cut short by a signal (EINTR) returns true, like a timeout, not false.
    return ::poll(&wait, 1, milliseconds) >= 0 || errno == EINTR;
}

#endif
