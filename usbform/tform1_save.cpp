// "Save": the controls into a ProfileTable, then the table into the data file.

#include "tform1.h"

#include "datafile.h"
#include "formlayout.h"

#include <filefunctions.h>
#include <integerconversion.h>
#include <radiobutton.h>
#include <valueedit.h>

void TForm1::RzButton4Click(QObject *)
{
    SaveProfileTable(CollectProfileTable());
}

// Every text is converted before anything on disk is touched; a text that is no integer ends the
// save here. Each integer keeps its low 8 bits; nothing is clamped.
ProfileTable TForm1::CollectProfileTable() const
{
    using namespace formlayout;
    ProfileTable table;
    for (int p = 1; p <= ProfileCount; ++p) {
        Profile &profile = table.at(std::size_t(p - 1));
        for (int s = 1; s <= StepCount; ++s) {
            const auto step = std::size_t(s - 1);
            profile.speed.at(step) = lowByte(platform::StrToInt(profileEdit(p, speedEditName(p, s))->text()));
            profile.duration.at(step) = lowByte(platform::StrToInt(profileEdit(p, durationEditName(p, s))->text()));
        }
        const bool once = profilePanel(p)
                              ->findChild<platform::RadioButton *>(onceButtonName(p), Qt::FindDirectChildrenOnly)
                              ->isChecked();
        profile.mode = modeByte(once, platform::StrToInt(profileEdit(p, loopEditName(p))->text()));
    }
    return table;
}

void TForm1::SaveProfileTable(const ProfileTable &table) const
{
    platform::ensureFolder(dataFolderUnder(m_appDir));
    platform::replaceFileContents(DataFilePath(), toBytes(table));
}
