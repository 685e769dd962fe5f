#pragma once
// The host's print system: CUPS queues, through libcups. The server is CUPS' own
// choice (CUPS_SERVER, the client configuration, else the local scheduler).
#include <optional>
#include <string>

#include "platform/print/page_writer.h"

namespace morven::platform {

// The name of CUPS' default destination; nothing when there is none or no scheduler.
std::optional<std::string> DefaultQueue();

// Whether the scheduler knows a queue of that name.
bool QueueExists(const std::string& queue);

// The queue's default paper with its printable area; A4 without margins when the
// queue does not say.
PageFormat QueuePageFormat(const std::string& queue);

// Hands a PDF file to the queue as one job. False (with the scheduler's reason) when
// the queue did not take it.
bool SubmitToQueue(const std::string& queue, const std::string& pdf_path, const std::string& title_utf8,
                   std::string& reason);

}  // namespace morven::platform
