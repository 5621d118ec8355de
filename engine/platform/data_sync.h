#pragma once

namespace engine {

// Says that files in the data folder changed and should be kept: in a browser the page copies the folder to its
// storage (a copy under way is followed by one more); elsewhere files are kept as they are written.
void DataFolderChanged();

}  // namespace engine
