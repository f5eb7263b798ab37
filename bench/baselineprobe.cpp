// baseline_probe: one cold start of the plain window the editor is measured against, for the
// benchmark's start-up and memory lines (firstpaint.h tells what it prints). A program of its own,
// so that it loads nothing of the editor: neither its code nor its pictures.

#include "baselinewindow.h"
#include "firstpaint.h"

#include <factorytable.h>

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    if (QApplication::arguments().size() != 1)
        return 2;
    QApplication::setApplicationName(QStringLiteral("KQ42M-1-USB"));
    bench::BaselineWindow window(bench::shownTexts(FactoryTable));
    return bench::showUntilFirstPaint(&window);
}
