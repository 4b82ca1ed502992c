// The version record that Explorer's Properties show for ampliq.exe and
// ampliq-cli.exe: read from the program file as Windows reads it, field by
// field against the resource tables, which the window's own About box and the
// CLI use too; and the program file's icon and manifest.
// The program file's path comes as the first argument.
#include "res/version_record.h"

#include <ampliq/version.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "res/program_resources.h"
// Last: <windows.h> defines names that the headers above use.
#include "platform/win32/text.h"
#include "platform/win32/windows_api.h"

namespace ampliq {
namespace {

using platform::Utf8FromWide;
using platform::WideFromUtf8;

std::string programPath;

// The command line's file names itself where the window's names ampliq.exe.
bool IsCommandLine() {
    return programPath.ends_with("ampliq-cli.exe");
}

// A path of the build machine ("/x/y") as Wine's drive for it ("Z:\x\y").
std::wstring WindowsPath(std::string path) {
    if (!path.empty() && path.front() == '/') {
        for (char& c : path) c = c == '/' ? '\\' : c;
        path = "Z:" + path;
    }
    return WideFromUtf8(path);
}

class VersionRecordTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const std::wstring path = WindowsPath(programPath);
        ::DWORD ignored = 0;
        const ::DWORD size = ::GetFileVersionInfoSizeW(path.c_str(), &ignored);
        ASSERT_GT(size, 0u) << "no version record in " << programPath;
        m_data.resize(size);
        ASSERT_TRUE(::GetFileVersionInfoW(path.c_str(), 0, size, m_data.data()));
    }

    std::string Text(const wchar_t* field) {
        const std::wstring query = std::wstring(L"\\StringFileInfo\\040904B0\\") + field;
        void* value = nullptr;
        UINT length = 0;
        if (!::VerQueryValueW(m_data.data(), query.c_str(), &value, &length)) return "(missing)";
        const auto* text = static_cast<const wchar_t*>(value);
        return Utf8FromWide(std::wstring(text, length > 0 ? length - 1 : 0));
    }

    std::vector<char> m_data;
};

TEST_F(VersionRecordTest, FixedPartHasTheVersionsOfTheTables) {
    const res::VersionRecord& record = *res::ProgramResources().version;
    void* value = nullptr;
    UINT length = 0;
    ASSERT_TRUE(::VerQueryValueW(m_data.data(), L"\\", &value, &length));
    const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
    EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
    EXPECT_EQ(HIWORD(fixed->dwFileVersionMS), record.fileVersion[0]);
    EXPECT_EQ(LOWORD(fixed->dwFileVersionMS), record.fileVersion[1]);
    EXPECT_EQ(HIWORD(fixed->dwFileVersionLS), record.fileVersion[2]);
    EXPECT_EQ(LOWORD(fixed->dwFileVersionLS), record.fileVersion[3]);
    EXPECT_EQ(HIWORD(fixed->dwProductVersionMS), record.productVersion[0]);
    EXPECT_EQ(LOWORD(fixed->dwProductVersionMS), record.productVersion[1]);
    EXPECT_EQ(HIWORD(fixed->dwProductVersionLS), record.productVersion[2]);
    EXPECT_EQ(LOWORD(fixed->dwProductVersionLS), record.productVersion[3]);
    EXPECT_EQ(fixed->dwFileType, static_cast<::DWORD>(VFT_APP));
}

TEST_F(VersionRecordTest, TextsAreTheTablesInTheirLanguage) {
    const res::VersionRecord& record = *res::ProgramResources().version;
    void* value = nullptr;
    UINT length = 0;
    ASSERT_TRUE(::VerQueryValueW(m_data.data(), L"\\VarFileInfo\\Translation", &value, &length));
    ASSERT_GE(length, 4u);
    const auto* translation = static_cast<const WORD*>(value);
    EXPECT_EQ(translation[0], record.language);
    EXPECT_EQ(translation[1], record.codePage);

    const std::pair<const wchar_t*, std::string_view> fields[] = {
        {L"CompanyName", record.companyName},       {L"FileDescription", record.fileDescription},
        {L"FileVersion", record.fileVersionText},   {L"InternalName", record.internalName},
        {L"LegalCopyright", record.legalCopyright}, {L"OriginalFilename", record.originalFilename},
        {L"ProductName", record.productName},       {L"ProductVersion", record.productVersionText},
    };
    const std::pair<const wchar_t*, std::string_view> commandLine[] = {
        {L"FileDescription", AMPLIQ_CLI_FILE_DESCRIPTION},
        {L"InternalName", AMPLIQ_CLI_INTERNAL_NAME},
        {L"OriginalFilename", AMPLIQ_CLI_ORIGINAL_FILENAME},
    };
    for (auto [name, expected] : fields) {
        for (const auto& [own, text] : commandLine) {
            if (IsCommandLine() && std::wstring_view(own) == name) expected = text;
        }
        EXPECT_EQ(Text(name), expected) << Utf8FromWide(name);
    }
}

TEST_F(VersionRecordTest, TheProgramFileHasAnIcon) {
    const HMODULE module =
        ::LoadLibraryExW(WindowsPath(programPath).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(module, nullptr);
    EXPECT_NE(::FindResourceW(module, L"AMPLIQ", MAKEINTRESOURCEW(14)), nullptr)  // RT_GROUP_ICON
        << "Explorer shows the first icon group";
    ::FreeLibrary(module);
}

// What Windows reads as it starts the program: without the manifest the
// window would have the controls of Windows 2000 and be stretched, blurred,
// on a screen scaled above 100 %.
TEST_F(VersionRecordTest, TheProgramFileHasItsManifest) {
    const HMODULE module =
        ::LoadLibraryExW(WindowsPath(programPath).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(module, nullptr);
    const HRSRC found = ::FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
    ASSERT_NE(found, nullptr) << "no manifest under CREATEPROCESS_MANIFEST_RESOURCE_ID";
    const std::string manifest(
        static_cast<const char*>(::LockResource(::LoadResource(module, found))),
        ::SizeofResource(module, found));
    ::FreeLibrary(module);
    for (const std::string& part : {
             std::string("name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\""),
             std::string("<requestedExecutionLevel level=\"asInvoker\""),
             std::string(">true</dpiAware>"),
             std::string("version=\"") + AMPLIQ_VERSION + "\"",
         }) {
        EXPECT_NE(manifest.find(part), std::string::npos) << part;
    }
}

}  // namespace
}  // namespace ampliq

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (argc != 2) {
        fprintf(stderr, "usage: version_record_tests PROGRAM.exe\n");
        return 2;
    }
    ampliq::programPath = argv[1];
    return RUN_ALL_TESTS();
}
