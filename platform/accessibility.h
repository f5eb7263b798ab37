#pragma once
// What a screen reader is told about our own controls where Qt's answer would mislead it or cost
// too much. A mode button is a radio button: Qt reports one whose exclusivity is not its own as a
// check box, and Qt's toggle action would bypass the pair (it could uncheck the checked button).
// A chart is a chart. A static text is static text named by its caption, as a QLabel would be.
// A value edit tells what Qt's line edit interface tells, from an interface that is cheaper to
// create (valueeditaccessible.h).

namespace platform {

// Installs our accessible interfaces with Qt, once; later calls do nothing.
void installAccessibleInterfaces();

} // namespace platform
