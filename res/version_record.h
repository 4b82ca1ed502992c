/* The version record's texts. Macros, so that the Windows resource script
   reads the same ones as the program's resource tables. */
#pragma once

#define AMPLIQ_COMPANY_NAME ""
#define AMPLIQ_FILE_DESCRIPTION "Ampliq signal-level calculator"
#define AMPLIQ_INTERNAL_NAME "AMPLIQ"
#define AMPLIQ_LEGAL_COPYRIGHT "Copyright (c) 2026 The Ampliq developers. MIT License."
#define AMPLIQ_ORIGINAL_FILENAME "AMPLIQ.EXE"
#define AMPLIQ_PRODUCT_NAME "AMPLIQ Application"
