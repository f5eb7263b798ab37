// The user's desktop settings: the locale's digits and the colour scheme change nothing of what
// the editor shows, reads or saves.

#include "formfixture.h"
#include "messagerecorder.h"

#include <pushbutton.h>
#include <valueedit.h>

#include <QApplication>
#include <QLocale>
#include <QTest>

using platform::ValueEdit;

class TestDesktop : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_messages.clear(); }
    void cleanup() { QLocale::setDefault(m_systemLocale); }

    void valuesStayAsciiDigitsInEveryLocale_data();
    void valuesStayAsciiDigitsInEveryLocale();

private:
    MessageRecorder m_messages;
    const QLocale m_systemLocale;
};

void TestDesktop::valuesStayAsciiDigitsInEveryLocale_data()
{
    QTest::addColumn<QString>("locale");
    for (const char *name : {"C", "de_DE", "ar_EG", "fa_IR", "hi_IN"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestDesktop::valuesStayAsciiDigitsInEveryLocale()
{
    QFETCH(QString, locale);
    QLocale::setDefault(QLocale(locale));
    QCOMPARE(ValueEdit::displayText(20), QStringLiteral("20"));
    QCOMPARE(ValueEdit::displayText(-5), QStringLiteral("(5)"));

    FormFixture fixture;
    ProfileTable table = layoutValuesTable();
    for (int s = 0; s < StepCount; ++s)
        table[0].speed[s] = std::uint8_t(5 * s);
    fixture.writeDataFile(table);
    TForm1 &form = fixture.createForm();
    QVERIFY(showActive(form));
    // Through every control of page 1: each edit is entered and left, rewriting its display form.
    for (int stop = 0; stop < 2 * (2 * StepCount + 2); ++stop)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ValueEdit *typedInto = fixture.speedEdit(1, 3);
    typedInto->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(typedInto, QStringLiteral("45"));
    QTest::mouseClick(form.FindComponent<platform::PushButton>(QStringLiteral("RzButton4")), Qt::LeftButton);

    QCOMPARE(m_messages.texts(), QStringList());
    QCOMPARE(typedInto->text(), QStringLiteral("45"));
    QCOMPARE(fixture.speedEdit(1, 12)->text(), QStringLiteral("55"));
    ProfileTable expected = table;
    expected[0].speed[2] = 45;
    QCOMPARE(fixture.readDataFile(), toBytes(expected));
}

QTEST_MAIN(TestDesktop)
#include "test_desktop.moc"
