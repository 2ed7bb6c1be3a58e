#include "cli_context.h"

namespace nettora::cli {

void addReportCommand(CLI::App&, Context&) {}

} // namespace nettora::cli
