#include "cli/command_groups.h"

#include "online/maker_client.h"
#include "online/update_check.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace casevane::cli {

namespace {

// The settings dialog's update check, without the window: the same request to
// the address in server.url and the same texts.
std::variant<host::CallValue, QString> checkUpdateCommand(const host::CallArgs&) {
    online::MakerClient client;
    const online::UpdateCheck check = online::waitWithEvents(online::checkForUpdate(client));
    const QJsonObject result{
        {QStringLiteral("message"), check.message},
        {QStringLiteral("url"), check.url.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(check.url)},
    };
    return host::CallValue(host::RawJson{QJsonDocument(result).toJson(QJsonDocument::Compact)});
}

}  // namespace

void registerOnlineCommands(host::CommandRegistry& registry) {
    registry.add({
        QStringLiteral("check_update"),
        {},
        checkUpdateCommand,
        false,
        QStringLiteral("Asks the maker's server (preference server.url) for a newer version; prints {message, url}."),
    });
}

}  // namespace casevane::cli
