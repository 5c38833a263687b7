// COM port numbers as the user knows them from Windows, mapped to Linux serial devices through
// the ports folder: its entry "COM<N>" is a symlink to the device or a file holding the path.
#pragma once
#include <string>
#include <vector>

// $QUELTO_PUERTOS, else the folder "puertos" in the data folder.
std::string Carpeta_Puertos();
// The device behind COM<numero>: the folder's entry, else COM1-4 /dev/ttyS0-3, COM5-12
// /dev/ttyUSB0-7, COM13-16 /dev/ttyACM0-3; empty for any other number.
std::string Ruta_Puerto_COM(int numero);
// The device of COM<numero> exists and is a terminal (a ttyS node without a UART is not).
bool Puerto_COM_Existe(int numero);
// The numbers of every existing port, in increasing order: the folder's entries and COM1-16.
std::vector<int> Puertos_COM_Existentes();
// What tells the user which COM number is the cable: the device behind COM<numero>, or for a USB
// adapter its name in `carpeta_por_id` (the stable names udev gives, such as
// "usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0") when it has one; empty for a number with no
// device assigned.
std::string Descripcion_Puerto_COM(int numero, const std::string& carpeta_por_id = "/dev/serial/by-id");
