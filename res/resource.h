// The program's resource numbers, each named once.
#pragma once

// Dialog templates.
#define IDD_ABOUT 100
#define IDD_CALC 102

// Strings.
#define IDS_ABOUT_ITEM 101

// Icon and picture.
#define IDI_APP 128
#define IDB_STAGE 129

// Controls of the calculator; the field controls' numbers are also the
// FieldId values of the core.
#define IDC_RIN 1005
#define IDC_PIN 1006
#define IDC_VIN 1007
#define IDC_ROUT 1008
#define IDC_POUT 1009
#define IDC_VOUT 1010
#define IDC_POWER_GAIN 1011
#define IDC_VOLTAGE_GAIN 1012
#define IDC_CLEAR 1013
#define IDC_STAGE_PICTURE 1015
#define IDC_GO_PIN 1021
#define IDC_GO_VIN 1022
#define IDC_GO_VOUT 1023
#define IDC_GO_POUT 1024

// System-menu command.
#define ID_SYS_ABOUT 16
