// Placeholder until the load progress display lands.
#include "app/booktray.h"

void TForm1::Edit1Change(TObject*) {}
