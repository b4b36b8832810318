#pragma once

// The admin tool writes its texts in UTF-8. A Windows console shows bytes in its own code
// page (850 on an Italian Windows), where "è" would come out as two wrong letters: while this
// object lives the console reads UTF-8, and it gets its own code page back at the end.
// Elsewhere, and where the output goes to a file or a pipe, nothing changes.
class Utf8Console {
public:
    Utf8Console();
    ~Utf8Console();
    Utf8Console(const Utf8Console&) = delete;
    Utf8Console& operator=(const Utf8Console&) = delete;

private:
    unsigned int previousCodePage_ = 0;
};
