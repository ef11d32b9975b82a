#pragma once
#include <QString>

namespace selvane {

// Message texts and grid captions that several windows show alike.
inline const QString kSelectRecordText = QStringLiteral("Select Record");
inline const QString kNoRecordsOnFileText = QStringLiteral("There Are No Records On File");
inline const QString kDeleteAllRecordsText = QStringLiteral("Delete All Records?");
inline const QString kSelectSearchFieldText = QStringLiteral("You Must Select a Field to Search");
inline const QString kSearchResultsCaption = QStringLiteral("<<<<RETURNED SEARCH RESULTS>>>>");
// The main grid's design caption, two blanks between the words.
inline const QString kAllAppointmentsCaption = QStringLiteral("All  Presently  Scheduled  Appointments");

}  // namespace selvane
