#pragma once
// Qt ends a program that finds no display with an abort and a hint to reinstall it. Held while the
// application object is built, this says instead in one line what the editor needs, and ends the
// program with a failure status.

#include <QtGlobal>

class NoDisplayReport final
{
    Q_DISABLE_COPY_MOVE(NoDisplayReport)

public:
    // From here on Qt's messages are held back; a fatal one ends the program with the editor's line.
    NoDisplayReport();
    ~NoDisplayReport() { applicationStarted(); }

    // The application stands: Qt's messages go their usual way again, the held ones first.
    void applicationStarted();
};
