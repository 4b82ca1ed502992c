#include "platform/help.h"

#include <QPointer>
#include <optional>
#include <string>

#include "platform/help/model.h"
#include "platform/help_file.h"
#include "platform/qt/help_viewer.h"
#include "platform/qt/message_box.h"
#include "platform/qt/resources_qt.h"
#include "platform/qt/spare_descriptors.h"
#include "platform/qt/test_access.h"
#include "platform/win_app.h"

namespace ampliq::platform {
BOOL WinHelp(CWnd* pOwner, const char* lpszHelp, UINT uCommand, DWORD_PTR dwData) {
    if (uCommand == HELP_QUIT) {
        delete TheHelpViewer();
        return TRUE;
    }
    if (uCommand != HELP_CONTEXT && uCommand != HELP_CONTENTS) return FALSE;

    const std::optional<std::u16string> html = LoadHelpFile(lpszHelp);
    if (!html) return FALSE;
    const HelpModelResult read = ReadHelpModel(*html);
    if (read.fault != HelpModelFault::kNone) return FALSE;

    // A new window starts an event loop's thread, which GLib cannot do
    // without two descriptors: four to spare, or the help fails.
    if (!TheHelpViewer() && !HaveSpareDescriptors(4)) return FALSE;
    if (!TheHelpViewer()) TheHelpViewer() = new HelpViewer;
    HelpViewer* viewer = TheHelpViewer();
    const QString title = QString::fromStdU16String(read.model.title);
    viewer->setWindowTitle(title.isEmpty() ? ApplicationName() + QStringLiteral(" Help") : title);
    // At its size first, so that the document is laid out once, at its width.
    viewer->Present(pOwner != nullptr ? WidgetOf(*pOwner) : nullptr);
    viewer->SetModel(read.model);
    // After showing: the topic is scrolled to in the laid-out document.
    viewer->ShowTopic(uCommand == HELP_CONTEXT ? QString::number(dwData) : QString());
    return TRUE;
}

}  // namespace ampliq::platform
