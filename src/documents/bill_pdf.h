#pragma once

// The bill of costs as a PDF (QPdfWriter + QPainter, 1 unit = 1 point), and
// sending a bill to the client: the PDF saved in the data folder and shown in
// the file manager, then the bill message handed to WhatsApp.
//
// Needs a QGuiApplication (fonts); no screen.

#include "host/result.h"
#include "store/records.h"
#include "store/store.h"

#include <QByteArray>
#include <QFuture>
#include <QString>

namespace casevane::documents {

// The PDF of a bill of the case: A4, or Legal when the settings say so. The
// firm and signatory are the default advocate's; "Less: received" and "Balance
// payable" count every receipt of the case.
QByteArray billPdf(const store::Store& store, const store::Case& c, const store::Bill& bill);

// The file name a bill is saved under: its number with "/" and "\" turned into
// "-", and ".pdf".
QString billPdfFileName(const QString& billNo);

struct SentBill {
    QString path;    // where the PDF was saved
    Status message;  // handing the message to WhatsApp
};

// Makes the PDF, then on the host worker saves it (save_doc; a file of the
// same name is replaced), selects it in the file manager (a failure there is
// ignored) and sends the bill message to the client's mobile. Fails only when
// the PDF cannot be saved.
QFuture<Result<SentBill>> sendBill(const store::Store& store, const store::Case& c, const store::Bill& bill);

}  // namespace casevane::documents
