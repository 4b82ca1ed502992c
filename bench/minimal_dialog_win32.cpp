// The yardstick for ampliq.exe's start-up under Wine: the calculator's dialog
// (minimal_dialog_win32.rc) shown by the system's dialog manager, with the
// picture's 188 x 63 area filled plain, and nothing else. Escape, the close
// box and "Close" end it. bench/wine_startup.py runs it beside ampliq.exe.

#include <windows.h>

namespace {

constexpr int kPictureId = 1015;
constexpr int kPictureWidth = 188;
constexpr int kPictureHeight = 63;

HBITMAP MakePicture() {
    HDC screen = GetDC(nullptr);
    HBITMAP picture = CreateCompatibleBitmap(screen, kPictureWidth, kPictureHeight);
    HDC memory = CreateCompatibleDC(screen);
    HGDIOBJ previous = SelectObject(memory, picture);
    const RECT all{0, 0, kPictureWidth, kPictureHeight};
    FillRect(memory, &all, static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH)));
    SelectObject(memory, previous);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return picture;
}

INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            SendDlgItemMessageW(dialog, kPictureId, STM_SETIMAGE, IMAGE_BITMAP, lParam);
            return TRUE;
        case WM_COMMAND:
            if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
                EndDialog(dialog, LOWORD(wParam));
                return TRUE;
            }
            break;
    }
    return FALSE;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    // The static control shows the bitmap but does not own it.
    HBITMAP picture = MakePicture();
    const INT_PTR result =
        DialogBoxParamW(instance, L"CALC", nullptr, DialogProc, reinterpret_cast<LPARAM>(picture));
    DeleteObject(picture);
    return result == -1 ? 1 : 0;
}
