/*
 * Checks TDateTime, a count of days from 30 December 1899 with the time of day as the fraction. It
 * covers building and decoding dates, weekday numbers, formatting, parsing in dd/mm/yyyy order,
 * and the two-digit year window.
 */
#include "common/TDateTime.h"
#include "common/Excecoes.h"
#include "common/Formatos.h"

#include <gtest/gtest.h>

using namespace tarvex;

TEST(TDateTime, NumeroDeDiasComoNaFolha) {
    EXPECT_EQ(TDateTime::Data(1899, 12, 30).Valor(), 0.0);
    EXPECT_EQ(TDateTime::Data(1900, 1, 1).Valor(), 2.0);
    EXPECT_EQ(TDateTime::Data(2000, 1, 1).Valor(), 36526.0);
    EXPECT_EQ(TDateTime::Data(2024, 2, 29).Valor(), 45351.0);
    EXPECT_EQ(TDateTime::Data(1899, 12, 29).Valor(), -1.0);
    // Eighteen hours is three quarters of a day, hence .75.
    EXPECT_DOUBLE_EQ(TDateTime::DataHora(2000, 1, 1, 18, 0, 0).Valor(), 36526.75);
    EXPECT_TRUE(TDateTime().Vazia());
}

TEST(TDateTime, DecodificaIdaEVolta) {
    // The years include 1900 and 2100, which are not leap years, and the limits 1 and 9999. The
    // 999 ms must survive the trip through the double.
    for (int a : {1, 1600, 1899, 1900, 1999, 2000, 2024, 2100, 9999})
        for (int m : {1, 2, 12}) {
            int d = m == 2 ? 28 : 31;
            TDataHora x = TDateTime::DataHora(a, m, d, 23, 59, 58, 999).Decodifica();
            EXPECT_EQ(x.ano, a);
            EXPECT_EQ(x.mes, m);
            EXPECT_EQ(x.dia, d);
            EXPECT_EQ(x.hora, 23);
            EXPECT_EQ(x.minuto, 59);
            EXPECT_EQ(x.segundo, 58);
            EXPECT_EQ(x.milissegundo, 999);
        }
    EXPECT_THROW(TDateTime::Data(2023, 2, 29), EConvertError);
    EXPECT_THROW(TDateTime::DataHora(2023, 1, 1, 24, 0, 0), EConvertError);
    EXPECT_EQ(TDateTime::Data(2024, 3, 3).DiaDaSemana(), 1); // Sunday
    // Weekdays run from 1 for Sunday to 7 for Saturday.
    EXPECT_EQ(TDateTime::Data(1899, 12, 30).DiaDaSemana(), 7);
}

TEST(TDateTime, Formatacao) {
    AjustaFormatos();
    TDateTime dt = TDateTime::DataHora(2024, 3, 5, 7, 8, 9, 45);
    EXPECT_EQ(DateToStr(dt), "05/03/2024");
    EXPECT_EQ(DateToStr(TDateTime()), "");
    EXPECT_EQ(FormatDateTime("yyyymmddhhnnss", dt), "20240305070809");
    EXPECT_EQ(FormatDateTime("yyyy-mm-dd", dt), "2024-03-05");
    // mm right after hh is read as minutes, not month.
    EXPECT_EQ(FormatDateTime("hh:mm:ss.zzz", dt), "07:08:09.045");
    EXPECT_EQ(FormatDateTime("d/m/yy 'às' h", dt), "5/3/24 às 7");
    EXPECT_EQ(FormatDateTime("mm/yyyy", dt), "03/2024");
}

TEST(TDateTime, LeituraDeTexto) {
    AjustaFormatos();
    EXPECT_EQ(StrToDate("05/03/2024"), TDateTime::Data(2024, 3, 5));
    EXPECT_EQ(StrToDate(" 5/3/2024 "), TDateTime::Data(2024, 3, 5));
    EXPECT_EQ(DataIso("2024-02-29"), TDateTime::Data(2024, 2, 29));
    // Only day/month/year with slashes is read. An ISO text, other separators or an extra part are
    // refused.
    for (const char* t : {"", "31/02/2024", "2024-03-05", "05-03-2024", "aa/bb/cccc", "05/03/2024/1", "1/13/2020"})
        EXPECT_THROW(StrToDate(t), EConvertError) << t;
    EXPECT_THROW(DataIso("2024-2-29"), EConvertError);
}

TEST(TDateTime, JanelaDeDoisDigitos) {
    // With 2026 and a window of 50, two-digit years up to 75 fall in the 2000s and 76 and above in
    // the 1900s. A four-digit year is kept as it is.
    EXPECT_EQ(CompletaAno(30, 2026, 50), 2030);
    EXPECT_EQ(CompletaAno(76, 2026, 50), 1976);
    EXPECT_EQ(CompletaAno(75, 2026, 50), 2075);
    EXPECT_EQ(CompletaAno(0, 2026, 50), 2000);
    EXPECT_EQ(CompletaAno(1999, 2026, 50), 1999);
}
