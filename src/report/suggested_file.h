#pragma once

#include <QString>

namespace nettora {

// Where the program proposes to put a file the user is about to name (a
// kept calculation, an exported printout): the folder the user last saved
// such a file to in this run, else the documents folder, else the home
// folder; and the name with the characters no file name may hold on any
// desktop (a title's colon among them) turned into spaces.
QString suggestedFilePath(const QString& name, const QString& suffix);

// The user saved a file there: the next suggestion starts in its folder.
void rememberSavedFile(const QString& path);

} // namespace nettora
