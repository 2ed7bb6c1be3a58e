#pragma once

#include <memory>

class QPrintDialog;
class QPrinter;
class QWidget;

namespace nettora {

// The dialog of "&Printer Setup": the system's print dialog, worded for
// choosing the printer (or a file) that direct printing will use rather
// than for printing now: titled "Printer Setup", confirmed with "OK". It
// offers the printer, "Print to File" and the paper, not pages or copies,
// which each report decides for itself. Accepting it sets `printer`.
std::unique_ptr<QPrintDialog> makePrinterSetupDialog(QPrinter& printer, QWidget* parent);

} // namespace nettora
