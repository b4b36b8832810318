#pragma once

#include <QString>

// The text as one line: every line break (CR LF counting as one) and every tab becomes a
// blank, so that a description that holds them shows in one line of a list, or stays one
// field of a tab-separated line.
QString oneLine(QString text);
