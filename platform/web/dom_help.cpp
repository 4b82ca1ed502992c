// The help window's side of the page (dom.h): its text, place and history
// buttons, shown by the help engine's window (help.cpp).
#include <emscripten.h>

#include "platform/web/dom.h"

// clang-format off
EM_JS(void, ampliq_help_picture, (const char* png, int size), {
    (Module.ampliqHelpPictures = Module.ampliqHelpPictures || []).push(HEAPU8.slice(png, png + size));
});

// Takes the pictures queued one by one by ampliq_help_picture and empties the queue before the
// page is called, so that the next document does not start with this one's pictures.
EM_JS(void, ampliq_show_help, (const char* html, const char* title, const char* topic, int left, int top, int width, int height, int owner), {
    const pictures = Module.ampliqHelpPictures || [];
    Module.ampliqHelpPictures = [];
    Module.ampliqDom.showHelp(UTF8ToString(html), UTF8ToString(title), UTF8ToString(topic), pictures,
                              left, top, width, height, owner);
});

EM_JS(void, ampliq_help_scroll, (int offset, int canGoBack, int canGoForward), {
    Module.ampliqDom.helpScroll(offset, canGoBack !== 0, canGoForward !== 0);
});

// `out` needs room for two ints, the height and then the width. HEAP32 counts in ints, hence the
// shift: byte address 1000 is element 250.
EM_JS(void, ampliq_help_chrome, (int* out), {
    const chrome = Module.ampliqDom.helpChrome();
    HEAP32[out >> 2] = chrome[0];
    HEAP32[(out >> 2) + 1] = chrome[1];
});

EM_JS(void, ampliq_close_help, (), {
    Module.ampliqDom.closeHelp();
});

EM_JS(void, ampliq_place_help, (int left, int top), {
    Module.ampliqDom.placeHelp(left, top);
});

// Rounded here because storing into HEAP32 would cut the fraction off: 10.6 arrives as 11, not 10.
EM_JS(void, ampliq_help_frame, (int* out), {
    const r = Module.ampliqDom.helpFrame();
    for (let i = 0; i < 4; ++i) HEAP32[(out >> 2) + i] = Math.round(r[i]);
});
// clang-format on

namespace ampliq::platform::dom {

void ShowHelp(const std::string& html, std::string_view title, std::string_view topic,
              const std::vector<std::string>& pictures, const Rect& frame, int owner) {
    // The pictures must be queued before the show call, which collects them, and they keep their
    // order. The size goes along because a PNG holds zero bytes and cannot cross as a C string.
    for (const std::string& png : pictures)
        ampliq_help_picture(png.data(), static_cast<int>(png.size()));
    // A string_view need not end in a zero, so title and topic are copied; the temporaries live
    // until the call returns.
    ampliq_show_help(html.c_str(), std::string(title).c_str(), std::string(topic).c_str(),
                     frame.left, frame.top, frame.width, frame.height, owner);
}

void CloseHelp() {
    ampliq_close_help();
}

void PlaceHelp(int left, int top) {
    ampliq_place_help(left, top);
}

void HelpScroll(int offset, bool canGoBack, bool canGoForward) {
    ampliq_help_scroll(offset, canGoBack, canGoForward);
}

Rect HelpFrame() {
    int r[4] = {};
    ampliq_help_frame(r);
    return {r[0], r[1], r[2], r[3]};
}

void HelpChrome(int& height, int& width) {
    int r[2] = {};
    ampliq_help_chrome(r);
    height = r[0];
    width = r[1];
}

}  // namespace ampliq::platform::dom
