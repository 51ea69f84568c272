#pragma once

// Handing a message to WhatsApp: its click-to-chat address, opened with the
// default handler (the browser or the WhatsApp app takes it from there).

#include "host/result.h"

#include <QFuture>
#include <QString>

namespace casevane::practice {

// The mobile number as WhatsApp wants it: digits only; ten digits get "91" in
// front; eleven digits starting with "0" lose the "0" and get "91"; twelve
// digits starting with "91" and anything else stay as they are.
QString whatsappNumber(const QString& mobile);

// https://wa.me/<number>?text=<message encoded as a URI component>
QString whatsappLink(const QString& mobile, const QString& message);

// Opens the link through the host (open_url) on the host worker. The screens
// check first that the case has a client mobile number.
QFuture<Status> sendWhatsApp(const QString& mobile, const QString& message);

}  // namespace casevane::practice
