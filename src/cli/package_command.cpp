#include "cli_context.h"

namespace nettora::cli {

void addPackageCommand(CLI::App&, Context&) {}

} // namespace nettora::cli
