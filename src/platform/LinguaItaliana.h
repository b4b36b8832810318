#pragma once

// The program speaks Italian whatever the system's language: dates, numbers and calendars
// are shown the Italian way, and the toolkit's own texts (the buttons of a question, the
// calendar's months and days) are Italian where its translations are installed. Called
// once, as the program and the admin tool start, after the application object is made.
void usaLinguaItaliana();
