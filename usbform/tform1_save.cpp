// "Save": the controls into a ProfileTable, then the table into the data file.

#include "tform1.h"

#include "datafile.h"

#include <errors.h>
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
    ProfileTable table;
    for (int p = 1; p <= ProfileCount; ++p) {
        Profile &profile = table.at(std::size_t(p - 1));
        const ProfileControls &controls = controlsOf(p);
        for (std::size_t s = 0; s < controls.speed.size(); ++s) {
            profile.speed.at(s) = lowByte(platform::StrToInt(controls.speed.at(s)->text()));
            profile.duration.at(s) = lowByte(platform::StrToInt(controls.duration.at(s)->text()));
        }
        // The "Loop" button is not read: a profile whose "Once" is not checked is saved as "Loop".
        const bool once = controls.once->isChecked();
        profile.mode = modeByte(once, platform::StrToInt(controls.loopMinutes->text()));
    }
    return table;
}

void TForm1::SaveProfileTable(const ProfileTable &table) const
{
    if (m_appDir.isEmpty())
        throw platform::EInOutError(3); // never another folder in place of the one not found
    platform::ensureFolder(dataFolderUnder(m_appDir));
    platform::replaceFileContents(DataFilePath(), toBytes(table));
}
