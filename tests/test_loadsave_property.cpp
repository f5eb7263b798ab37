// Random 300-byte tables through the whole round: start-up load from the data file, "Save", and
// the saved file compared byte by byte with what the range rules predict, together with the
// messages the checks show during the load. The prediction is written here from the rules alone
// and uses none of the editor's code.
//
// LOADSAVE_TABLES sets how many windows start on a table (300; the successive loads take three times
// as many), so a long run is LOADSAVE_TABLES=5000; LOADSAVE_SEED sets the seed.

#include "formfixture.h"
#include "messagerecorder.h"

#include <pushbutton.h>
#include <radiobutton.h>
#include <valueedit.h>

#include <QAbstractButton>
#include <QRandomGenerator>
#include <QTest>

#include <array>

namespace {

constexpr int TableSize = 300;
constexpr int ProfileBytes = 25;
constexpr int Steps = 12;
constexpr int Profiles = 12;

const QString TooLarge = QStringLiteral("the value can not be >60!");
const QString Zero = QStringLiteral("the value can not be 0");

// What the window shows while it loads, one value per table byte: speeds and durations as the
// integers of their edits, and per profile the loop flag of its mode buttons with the minutes of
// its loop-minutes edit; a new window shows 30 everywhere and "Loop" with 10 minutes.
struct ShownValues
{
    std::array<int, TableSize> value{};

    static ShownValues newWindow()
    {
        ShownValues shown;
        for (int p = 0; p < Profiles; ++p) {
            for (int i = 0; i < 2 * Steps; ++i)
                shown.value[p * ProfileBytes + i] = 30;
            shown.value[p * ProfileBytes + 24] = 0x80 | 10;
        }
        return shown;
    }
};

struct Prediction
{
    QByteArray saved;
    QStringList messages;
};

// Loads table over what the window shows (updating it) and tells what a save then writes and what
// messages the load shows, in load order. A value equal to the one shown changes nothing and so
// runs no check; a changed speed or duration above 60 becomes 60 with its message, a changed
// duration of 0 becomes 1 with its message. Loop minutes are shown as 1 for 0 and put back to 20
// above 20, silently. The save writes the shown values; the mode keeps its loop flag.
Prediction predictLoadThenSave(const QByteArray &table, ShownValues &shown)
{
    Prediction result;
    for (int p = 0; p < Profiles; ++p) {
        const int base = p * ProfileBytes;
        for (int s = 0; s < Steps; ++s) {
            for (const int offset : {base + s, base + Steps + s}) {
                const bool isDuration = offset >= base + Steps;
                const int stored = quint8(table[offset]);
                if (stored == shown.value[offset])
                    continue;
                int value = stored;
                if (value > 60) {
                    value = 60;
                    result.messages << TooLarge;
                } else if (isDuration && value == 0) {
                    value = 1;
                    result.messages << Zero;
                }
                shown.value[offset] = value;
            }
        }
        const int mode = quint8(table[base + 24]);
        const int minutes = qBound(1, mode & 0x7F, 20);
        shown.value[base + 24] = (mode & 0x80) | minutes;
    }
    result.saved.resize(TableSize);
    for (int i = 0; i < TableSize; ++i)
        result.saved[i] = char(shown.value[i]);
    return result;
}

int environmentNumber(const char *name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok && value > 0 ? value : fallback;
}

// Tables of three kinds, so that every kind of byte comes often: any byte at all; only values the
// editor accepts; and values at and around every limit.
QByteArray randomTable(QRandomGenerator &random)
{
    static constexpr std::array<int, 19> Edges{0, 1, 2, 10, 19, 20, 21, 30, 59, 60, 61, 99, 100, 127, 128, 129, 200, 254, 255};
    const int kind = int(random.bounded(3));
    QByteArray table(TableSize, Qt::Uninitialized);
    for (int i = 0; i < TableSize; ++i) {
        const int field = i % ProfileBytes;
        int value = 0;
        if (kind == 0) {
            value = int(random.bounded(256));
        } else if (kind == 1) {
            if (field < Steps)
                value = int(random.bounded(61));
            else if (field < 2 * Steps)
                value = 1 + int(random.bounded(60));
            else
                value = int(random.bounded(2)) * 0x80 + 1 + int(random.bounded(20));
        } else {
            value = Edges.at(random.bounded(int(Edges.size())));
            if (field == 24 && random.bounded(2))
                value ^= 0x80;
        }
        table[i] = char(value);
    }
    return table;
}

QStringList messageTexts(const MessageRecorder &recorder)
{
    QStringList texts;
    for (const RecordedBox &box : recorder.boxes)
        texts << (box.kind == RecordedBox::Message ? box.text : QStringLiteral("error report: ") + box.text);
    return texts;
}

// An empty text when they agree; else where the first difference lies.
QString compareSaved(const QByteArray &expected, const QByteArray &actual)
{
    if (actual.size() != expected.size())
        return QStringLiteral("saved file holds %1 bytes, expected %2").arg(actual.size()).arg(expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        if (actual[i] != expected[i]) {
            return QStringLiteral("byte %1 (profile %2, field %3): expected %4, saved %5")
                .arg(i)
                .arg(i / ProfileBytes + 1)
                .arg(i % ProfileBytes)
                .arg(quint8(expected[i]))
                .arg(quint8(actual[i]));
        }
    }
    return {};
}

QString compareMessages(const QStringList &expected, const QStringList &actual)
{
    for (qsizetype i = 0; i < qMax(expected.size(), actual.size()); ++i) {
        const QString want = i < expected.size() ? expected[i] : QStringLiteral("(none)");
        const QString got = i < actual.size() ? actual[i] : QStringLiteral("(none)");
        if (want != got) {
            return QStringLiteral("message %1 of %2 expected, %3 shown: expected \"%4\", shown \"%5\"")
                .arg(i + 1)
                .arg(expected.size())
                .arg(actual.size())
                .arg(want, got);
        }
    }
    return {};
}

// The seed and the table's index reproduce the case; the table itself is added for a quick look.
QString failureText(const QString &where, const QString &fault, const QByteArray &table)
{
    return where + QStringLiteral(": ") + fault + QStringLiteral("\n   table: ") + QString::fromLatin1(table.toHex());
}

void clickSave(TForm1 &form)
{
    static_cast<QAbstractButton *>(form.FindComponent<platform::PushButton>(QStringLiteral("RzButton4")))->click();
}

// After a load: compares the load's messages, clicks "Save" and compares the file; empty when all
// agree with the prediction, else the first difference.
QString saveAndCompare(const Prediction &expected, const MessageRecorder &recorder, const FormFixture &fixture)
{
    const QStringList loadMessages = messageTexts(recorder);
    if (const QString fault = compareMessages(expected.messages, loadMessages); !fault.isEmpty())
        return fault;
    clickSave(fixture.form());
    if (recorder.boxes.size() != loadMessages.size())
        return QStringLiteral("\"Save\" showed: ") + messageTexts(recorder).mid(loadMessages.size()).join(u'|');
    return compareSaved(expected.saved, fixture.readDataFile());
}

} // namespace

class TestLoadSaveProperty : public QObject
{
    Q_OBJECT

private slots:
    void predictorKnownCases();
    void startUpLoadThenSave();
    void successiveLoadsThenSave();

private:
    const quint32 m_seed = quint32(environmentNumber("LOADSAVE_SEED", 20240613));
    const int m_tables = environmentNumber("LOADSAVE_TABLES", 300);
};

// The predictor itself against a few cases worked out by hand, so that a wrong prediction cannot
// agree with a wrong editor unnoticed.
void TestLoadSaveProperty::predictorKnownCases()
{
    QByteArray table(TableSize, char(30));
    for (int p = 0; p < Profiles; ++p)
        table[p * ProfileBytes + 24] = char(0x8A);
    table[0] = char(200);                        // profile 1, speed 1
    table[Steps] = char(0);                      // profile 1, duration 1
    table[1] = char(0);                          // profile 1, speed 2: valid
    table[ProfileBytes + Steps + 11] = char(61); // profile 2, duration 12
    table[24] = char(0x00);                      // once, 0 minutes
    table[ProfileBytes + 24] = char(0xFF);       // loop, 127 minutes
    table[2 * ProfileBytes + 24] = char(0x7F);   // once, 127 minutes

    ShownValues shown = ShownValues::newWindow();
    const Prediction prediction = predictLoadThenSave(table, shown);
    QCOMPARE(prediction.messages, (QStringList{TooLarge, Zero, TooLarge}));
    QCOMPARE(quint8(prediction.saved[0]), quint8(60));
    QCOMPARE(quint8(prediction.saved[Steps]), quint8(1));
    QCOMPARE(quint8(prediction.saved[1]), quint8(0));
    QCOMPARE(quint8(prediction.saved[ProfileBytes + Steps + 11]), quint8(60));
    QCOMPARE(quint8(prediction.saved[24]), quint8(0x01));
    QCOMPARE(quint8(prediction.saved[ProfileBytes + 24]), quint8(0x94));
    QCOMPARE(quint8(prediction.saved[2 * ProfileBytes + 24]), quint8(0x14));
    QCOMPARE(quint8(prediction.saved[3 * ProfileBytes + 24]), quint8(0x8A));

    // Loaded again over the corrected values, the same table shows the same messages: an
    // out-of-range value never equals what an edit shows.
    QCOMPARE(predictLoadThenSave(table, shown).messages, prediction.messages);
}

// Each table is loaded by the start-up of a new window from its data file, then saved.
void TestLoadSaveProperty::startUpLoadThenSave()
{
    QRandomGenerator random(m_seed);
    FormFixture fixture;
    for (int index = 0; index < m_tables; ++index) {
        const QByteArray table = randomTable(random);
        ShownValues shown = ShownValues::newWindow();
        const Prediction expected = predictLoadThenSave(table, shown);

        fixture.writeDataFile(table);
        MessageRecorder recorder;
        fixture.createForm();
        const QString where = QStringLiteral("seed %1, table %2").arg(m_seed).arg(index);
        if (const QString fault = saveAndCompare(expected, recorder, fixture); !fault.isEmpty())
            QFAIL(qPrintable(failureText(where, fault, table)));
    }
    fixture.destroyForm();
}

// One window loads table after table, each over what the one before left, and saves after each:
// this goes through every change of mode (a new window always starts in "Loop") and through values
// that stay the same from one load to the next.
void TestLoadSaveProperty::successiveLoadsThenSave()
{
    QRandomGenerator random(m_seed + 1);
    FormFixture fixture;
    MessageRecorder startUpRecorder;
    fixture.writeDataFile(randomTable(random));
    TForm1 &form = fixture.createForm();
    ShownValues shown = ShownValues::newWindow();
    predictLoadThenSave(fixture.readDataFile(), shown);

    const int tables = 3 * m_tables;
    for (int index = 0; index < tables; ++index) {
        const QByteArray table = randomTable(random);
        const Prediction expected = predictLoadThenSave(table, shown);

        MessageRecorder recorder;
        form.LoadProfileTable(fromBytes(table));
        const QString where = QStringLiteral("seed %1, table %2 of the successive loads").arg(m_seed + 1).arg(index);
        if (const QString fault = saveAndCompare(expected, recorder, fixture); !fault.isEmpty())
            QFAIL(qPrintable(failureText(where, fault, table)));
        for (int p = 1; p <= Profiles; ++p) {
            const bool loop = quint8(table[(p - 1) * ProfileBytes + 24]) & 0x80;
            if (fixture.loopButton(p)->isChecked() != loop || fixture.onceButton(p)->isChecked() == loop
                || fixture.loopEdit(p)->isEnabled() != loop) {
                const QString fault = QStringLiteral("profile %1: the mode buttons or the loop-minutes edit do not show %2")
                                          .arg(p)
                                          .arg(QLatin1String(loop ? "Loop" : "Once"));
                QFAIL(qPrintable(failureText(where, fault, table)));
            }
        }
    }
}

QTEST_MAIN(TestLoadSaveProperty)
#include "test_loadsave_property.moc"
