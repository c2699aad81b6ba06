#include "tform1.h"

void TForm1::FormCreate() {}

void TForm1::ResetRunButtons() {}

void TForm1::Button1Click() {}
void TForm1::Button2Click() {}
void TForm1::Button3Click() {}
void TForm1::Button4Click() {}
void TForm1::Button5Click() {}
void TForm1::Button6Click() {}
void TForm1::Button7Click() {}
void TForm1::Button8Click() {}
void TForm1::Button9Click() {}
void TForm1::Button10Click() {}
void TForm1::Button12Click() {}

void TForm1::RadioButton1Click() {}
void TForm1::RadioButton2Click() {}
void TForm1::RadioButton3Click() {}
void TForm1::RadioButton4Click() {}
void TForm1::RadioButton5Click() {}

void TForm1::ScrollBar1Change() {}
void TForm1::ScrollBar2Change() {}
void TForm1::ScrollBar3Change() {}

bool TForm1::FormCloseQuery() { return true; }
