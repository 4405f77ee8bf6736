// Names that treatments, data files and both programs rely on, letter for letter.
#pragma once

#include <cstddef>
#include <string>

namespace murvel {

// Run-time tables.
inline constexpr char strGlobals[] = "globals";
inline constexpr char strSubjects[] = "subjects";
inline constexpr char strSummary[] = "summary";
inline constexpr char strContracts[] = "contracts";
inline constexpr char strSession[] = "session";
inline constexpr char strLogfile[] = "logfile";
// Mirrel's own table of past rows. The leading blank keeps treatments from naming it.
inline constexpr char strHistory[] = " history";

// Variables that the programs read or set.
inline constexpr char strPeriod[] = "Period";
inline constexpr char strNumPeriods[] = "NumPeriods";
inline constexpr char strSubject[] = "Subject";
inline constexpr char strGroup[] = "Group";
inline constexpr char strProfit[] = "Profit";
inline constexpr char strTotalProfit[] = "TotalProfit";
inline constexpr char strParticipate[] = "Participate";
inline constexpr char strPriority[] = "Priority";
inline constexpr char strAuctionStop[] = "AuctionStop";
inline constexpr char strAuctionNoStop[] = "AuctionNoStop";
inline constexpr char strRepeatTreatment[] = "RepeatTreatment";
inline constexpr char strLeaveStage[] = "LeaveStage";
inline constexpr char strFinalProfit[] = "FinalProfit";
inline constexpr char strMoneyAdded[] = "MoneyAdded";
inline constexpr char strMoneyEarned[] = "MoneyEarned";
inline constexpr char strMoneyToPay[] = "MoneyToPay";
inline constexpr char strShowUpFee[] = "ShowUpFee";
inline constexpr char strShowUpFeeInvested[] = "ShowUpFeeInvested";
inline constexpr char strErrorCode[] = "ErrorCode";
inline constexpr char strErrorMessage[] = "ErrorMessage";

inline std::string ErrorParamName(int number) {
    return "ErrorParam" + std::to_string(number);
}

// Fields of the address form, which are also the columns of the address file.
inline constexpr char strFirstName[] = "firstName";
inline constexpr char strLastName[] = "lastName";
inline constexpr char strAdress[] = "adress";
inline constexpr char strZipCode[] = "zipCode";
inline constexpr char strLocation[] = "location";
inline constexpr char strTelNumber[] = "telNumber";
inline constexpr char strEmailAddress[] = "emailAddress";
inline constexpr char strMoreExperiments[] = "moreExperiments";

inline constexpr char strYes[] = "yes";
inline constexpr char strNo[] = "no";
// The field name that selects the "marked field" wording of the entry checks.
inline constexpr char strMarkedField[] = "__";
inline constexpr char strMissingCell[] = "-";
// The first column of a header line in the session files.
inline constexpr char strAtAtQuoted[] = "\"@@\"";
// Begins a comment line in a data file.
inline constexpr char strSkipMarker[] = "***** ";
inline constexpr std::size_t SkipMarkerLength = sizeof strSkipMarker - 1;
// Measures the height of a line of rich text: "gG" and 13 full-height characters in Shift-JIS.
inline constexpr char strLineSample[] = "gG\x97\x4A\x9F\x54\xE5\x4B\xE5\x4E\x8F\xDD\x96\xFB\x97\xCC\x8E\xFB"
                                        "\x8F\x91\x95\xF1\x8F\x56\x8E\xC0\x8C\xB1";

}  // namespace murvel
