#include "cli/CommandRegistry.h"

#include "cli/commands/Commands.h"

namespace cli {

const std::vector<Command>& allCommands() {
    static const std::vector<Command> commands = {
        commands::constellation(),
        commands::jd(),
        commands::date(),
        commands::search(),
        commands::place(),
        commands::star(),
        commands::config(),
        commands::objects(),
        commands::object(),
        commands::paths(),
        commands::altaz(),
        commands::riseset(),
        commands::night(),
        commands::planets(),
        commands::tonight(),
#ifdef LUMAREL_WITH_CHART_COMMAND
        commands::chart(),
        commands::datasheet(),
        commands::booklet(),
#endif
    };
    return commands;
}

}  // namespace cli
