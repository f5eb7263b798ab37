// Every test program fails at once on a modal box that no test expected: a real box would wait for
// a click that never comes and hold the suite until its time-out. Installed while the program
// starts, before any window exists; a test's own MessageRecorder takes its place while it lives.

#include <messages.h>

#include <QByteArray>
#include <QTest>

namespace {

class FailOnUnexpectedBox final : public platform::MessageService
{
public:
    void showMessage(const QString &text) override { fail("message box", text); }
    void showErrorReport(const QString &text) override { fail("error report", text); }

private:
    static void fail(const char *kind, const QString &text)
    {
        const QByteArray report = QByteArray("unexpected ") + kind + ": " + text.toUtf8();
        if (QTest::currentTestFunction())
            QTest::qFail(report.constData(), __FILE__, __LINE__); // the box counts as closed; the test fails
        else
            qFatal("%s", report.constData());
    }
};

FailOnUnexpectedBox s_failOnUnexpectedBox;
const platform::ScopedMessageService s_installed(s_failOnUnexpectedBox);

} // namespace
