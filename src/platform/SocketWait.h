#pragma once

// Waits at most `milliseconds` for the network socket `socket` to be ready for reading
// (`forReading`) or writing. True when it is ready or the time ran out, false when the wait
// itself failed.
bool waitForSocket(long long socket, bool forReading, int milliseconds);
