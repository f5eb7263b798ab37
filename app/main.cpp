#include "nodisplayreport.h"

#include <datafile.h>
#include <tform1.h>

#include <QApplication>

int main(int argc, char *argv[])
{
    NoDisplayReport noDisplayReport;
    QApplication application(argc, argv);
    noDisplayReport.applicationStarted();
    QApplication::setApplicationName(QStringLiteral("KQ42M-1-USB"));

    TForm1 form(executableFolder());
    form.show();
    return QApplication::exec();
}
