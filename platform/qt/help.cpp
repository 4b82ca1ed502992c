// The help model shown in the Qt help window.
#include <QString>
#include <string>

#include "platform/common/backend.h"
#include "platform/help/model.h"
#include "platform/qt/help_viewer.h"
#include "platform/qt/spare_descriptors.h"
#include "platform/qt/test_access.h"

namespace ampliq::platform {

void CloseHelpWindow() {
    delete TheHelpViewer();
}

bool ShowHelpModel(CWnd* owner, const HelpModel& model, const std::string& topic) {
    // A new window starts an event loop's thread, which GLib cannot do
    // without two descriptors: four to spare, or the help fails.
    if (!TheHelpViewer() && !HaveSpareDescriptors(4)) return false;
    if (!TheHelpViewer()) TheHelpViewer() = new HelpViewer;
    HelpViewer* viewer = TheHelpViewer();
    viewer->setWindowTitle(QString::fromStdU16String(model.title));
    // At its size first, so that the document is laid out once, at its width.
    viewer->Present(owner != nullptr ? WidgetOf(*owner) : nullptr);
    viewer->SetModel(model);
    // After showing: the topic is scrolled to in the laid-out document.
    viewer->ShowTopic(QString::fromStdString(topic));
    return true;
}

}  // namespace ampliq::platform
