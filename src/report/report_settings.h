// The settings of the printed report: the two footer lines at the bottom of every report.
#pragma once

// Who holds the user rights of this program.
inline constexpr const char* footerRightsLine =
    "Gebruiksrechten: de gebruiker van dit rekenprogramma.";
// Where to ask for more information.
inline constexpr const char* footerContactLine =
    "Voor meer informatie: neem contact op met de leverancier van dit programma.";
