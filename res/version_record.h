/* The version record's texts. Macros, so that the Windows resource script
   reads the same ones as the program's resource tables. */
#pragma once

#define AMPLIQ_COMPANY_NAME ""
#define AMPLIQ_FILE_DESCRIPTION "Ampliq signal-level calculator"
#define AMPLIQ_INTERNAL_NAME "AMPLIQ"
#define AMPLIQ_LEGAL_COPYRIGHT "Copyright (c) 2026 The Ampliq developers. MIT License."
#define AMPLIQ_ORIGINAL_FILENAME "AMPLIQ.EXE"
#define AMPLIQ_PRODUCT_NAME "AMPLIQ Application"

/* ampliq-cli.exe's own names in the same record. */
#define AMPLIQ_CLI_FILE_DESCRIPTION "Ampliq signal-level calculator, command line"
#define AMPLIQ_CLI_INTERNAL_NAME "AMPLIQ-CLI"
#define AMPLIQ_CLI_ORIGINAL_FILENAME "AMPLIQ-CLI.EXE"
