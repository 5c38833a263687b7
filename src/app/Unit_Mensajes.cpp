/*
 * Builds the message form: two labels, an empty picture label and two buttons, each parented to
 * the form so they are deleted with it, and each placed at a fixed position.
 */
#include "Unit_Mensajes.h"

#include <QLabel>
#include <QPushButton>

TForm2* Form2 = nullptr;

TForm2::TForm2(QWidget* Owner) : QWidget(Owner) {
  setObjectName("Form2");
  setWindowTitle("Form2");
  Label1 = new QLabel("Label1", this);
  Label1->setObjectName("Label1");
  Label1->move(16, 16);
  Label2 = new QLabel("Label2", this);
  Label2->setObjectName("Label2");
  Label2->move(16, 40);
  // Image1 gets no text and no move, so it stays empty at the form's top-left corner.
  Image1 = new QLabel(this);
  Image1->setObjectName("Image1");
  BitBtn1 = new QPushButton("BitBtn1", this);
  BitBtn1->setObjectName("BitBtn1");
  BitBtn1->move(16, 72);
  BitBtn2 = new QPushButton("BitBtn2", this);
  BitBtn2->setObjectName("BitBtn2");
  BitBtn2->move(104, 72);
}
