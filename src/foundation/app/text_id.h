// The numbers of the built-in texts that subjects see. The wording is in foundation/languages/.
#pragma once

namespace murvel {

enum class TextId {
    Empty = 0,

    // Entry checks. QIVApp::FormatFieldText fills in the field and the bound.
    NoEntry = 1,
    NotANumber = 2,
    DecimalComma = 3,
    BelowMinimum = 4,
    AboveMaximum = 5,
    IntegersOnly = 6,
    NotAMultiple = 7,
    PredefinedValuesOnly = 8,
    NotAllFieldsFilled = 9,
    Yes = 10,
    No = 11,
    ChoiceMissing = 12,
    NoLineSelected = 13,
    TextTooShort = 14,
    TextTooLong = 15,

    // As 1 to 8, for a field without a label.
    MarkedNoEntry = 101,
    MarkedNotANumber = 102,
    MarkedDecimalComma = 103,
    MarkedBelowMinimum = 104,
    MarkedAboveMaximum = 105,
    MarkedIntegersOnly = 106,
    MarkedNotAMultiple = 107,
    MarkedPredefinedValuesOnly = 108,

    // Defaults of new boxes and screens.
    Period = 2000,
    PeriodOf = 2001,
    TrialPeriod = 2002,
    RemainingTime = 2003,
    PleaseDecide = 2004,
    PleaseWait = 2005,
    HelpCaption = 2006,
    HelpText = 2007,

    // Defaults of the bankruptcy rules.
    InvestShowUpFeeQuestion = 2008,
    ContinueWithLossQuestion = 2009,
    WaitForUnlock = 2010,

    // Defaults of the address form.
    AddressFormName = 2011,
    AddressFormTitle = 2012,
    FirstName = 2013,
    Surname = 2014,
    Street = 2015,
    PostalCode = 2016,
    Town = 2017,
    Telephone = 2018,
    Email = 2019,
    MoreExperimentsQuestion = 2020,
    Continue = 2021,
    AddressHelpLabel = 2022,
    AddressHelpText = 2023,
};

}  // namespace murvel
