// Placeholder until the tray menu lands.
#include "app/booktray.h"

void TForm1::CreateTrayMenu() {}
void TForm1::AppendMenuIcons() {}
void TForm1::PopupMenu1Popup(TObject*) {}
void TForm1::Bookmarks1URL(TObject*, std::string, std::string) {}
void TForm1::LinkClick(TObject*) {}
void TForm1::RefreshLinks1Click(TObject*) {}
void TForm1::Help1Click(TObject*) {}
void TForm1::Close1Click(TObject*) {}
void TForm1::antTaskbarIcon1DblClick(TObject*) {}
