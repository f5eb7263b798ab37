/*
 * Starts the editor; the report precedes QApplication so a failing window-system start ends with
 * its one-line message.
 */
#include "nodisplayreport.h"

#include <datafile.h>
#include <editorapplication.h>
#include <tform1.h>

#include <QApplication>

int main(int argc, char *argv[])
{
    NoDisplayReport noDisplayReport;
    QApplication application(argc, argv);
    noDisplayReport.applicationStarted();
    setUpEditorApplication();

    TForm1 form(executableFolder());
    form.show();
    return QApplication::exec();
}
