// Runs the real ampliq-cli executable as a child process with pipes on its
// standard input, output and error, for tests that check exactly what it
// prints and how it exits.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ampliq::cli::testing {

struct CliResult {
    std::string out;
    std::string err;
    int status = -1;  // the exit status, or 128 + the signal that ended it
};

// Starts ampliq-cli with `arguments`, feeds it `input` and closes its
// standard input, collects both outputs and waits for it to end. With
// `outputFile` its standard output goes to that file instead.
CliResult RunCli(const std::vector<std::string>& arguments, std::string_view input = {},
                 const char* outputFile = nullptr);

// A running ampliq-cli that a test talks to step by step.
class CliProcess {
  public:
    explicit CliProcess(const std::vector<std::string>& arguments,
                        const char* outputFile = nullptr);
    ~CliProcess();
    CliProcess(const CliProcess&) = delete;
    CliProcess& operator=(const CliProcess&) = delete;

    void Write(std::string_view bytes);

    // The next line of standard output with its "\n", or nullopt if none
    // came before the deadline or the output ended.
    std::optional<std::string> ReadLine(std::chrono::milliseconds patience);

    void CloseInput();

    // Stops reading its standard output, as a reader such as `head` does.
    void CloseOutput();

    // Closes the input, reads whatever is left and waits for the exit.
    CliResult Finish();

  private:
    friend CliResult RunCli(const std::vector<std::string>&, std::string_view, const char*);

    pid_t pid_ = -1;
    int in_ = -1;   // the child's standard input, our end
    int out_ = -1;  // the child's standard output
    int err_ = -1;  // the child's standard error
    std::string outBuffer_;
    std::string errBuffer_;
};

}  // namespace ampliq::cli::testing
