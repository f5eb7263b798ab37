#pragma once
// A test program may run itself again as a child, in a helper mode named by its first argument:
// for what could hang (a fault then fails the test instead of stopping the suite) and for what
// must run from another folder. The child answers on its standard output.

#include <QApplication>
#include <QByteArrayList>
#include <QTest>

struct HelperRun
{
    bool finished = false; // false: killed at the time limit
    int exitCode = -1;
    QByteArray output;
    QByteArray errors;
};

// Runs program (this test program, or a copy of it) with arguments; kills it after timeoutMs.
HelperRun runHelper(const QString &program, const QStringList &arguments, int timeoutMs = 10000);

// QTEST_MAIN, except that a first argument equal to helperMode runs helperMain with the arguments
// after it (as bytes) in place of the tests.
#define QTEST_MAIN_WITH_HELPER(TestObject, helperMode, helperMain)                                                     \
    int main(int argc, char *argv[])                                                                                   \
    {                                                                                                                  \
        QApplication app(argc, argv);                                                                                  \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                                       \
        if (argc >= 2 && QByteArray(argv[1]) == QByteArray(helperMode))                                                \
            return helperMain(QByteArrayList(argv + 2, argv + argc));                                                  \
        TestObject test;                                                                                               \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }
