// startup_probe <application folder>: one cold start of the editor's window, built as the program
// builds it, for the benchmark's start-up and memory lines (firstpaint.h tells what it prints).

#include "firstpaint.h"

#include <editorapplication.h>
#include <tform1.h>

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() != 2)
        return 2;
    setUpEditorApplication(); // as the program starts
    TForm1 window(arguments[1]);
    return bench::showUntilFirstPaint(&window);
}
