#pragma once

class QAbstractItemView;
class QListWidget;

// Every list of the program highlights only the line the user chose: no line looks current
// or highlighted until the user clicks one or moves onto one with the keys. Taking the focus
// (with Tab, or when the window opens) frames no line; with no line highlighted, the arrows,
// Home and the page keys highlight the first line and End the last, also in a list of one
// line; from a highlighted line they highlight the line they reach, as usual.
void highlightOnlyChosenLines(QAbstractItemView* list);

// A list of one line per entry, with one line to choose at a time, as above.
QListWidget* listOfLines(const char* name);
