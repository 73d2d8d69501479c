// Independent readers and writers: python3-dbfread reads the rows we write (accented text,
// deleted records); a table written by python3-dbf (FoxPro, CP850, memo) reads back here.
#include "common/Formatos.h"
#include "payroll/dbf/ArquivoDbf.h"
#include "payroll/dbf/Tabela.h"
#include "support/Executa.h"
#include "support/PastaTemporaria.h"
#include "support/SemSincronizacao.h"

#include <gtest/gtest.h>

using namespace tarvex;
using namespace tarvex::dbf;

namespace {

// Writes four rows with accented CP850 text, one deleted, and checks what python3-dbfread reads
// from the file.
TEST(OraculosTest, DbfreadLeOQueGravamos) {
    AjustaFormatos();
    teste::SemSincronizacao();
    teste::TPastaTemporaria pasta;
    TTabela::Cria(pasta / "SECAO.dbf", {{"CODIGO_SEC", 'N', 4, 0},
                                        {"NOME_SEC", 'C', 30, 0},
                                        {"VALOR", 'N', 12, 2},
                                        {"INICIO", 'D', 8, 0},
                                        {"ATIVA", 'L', 1, 0}});
    TConexao con(pasta.Caminho());
    TTabela t(con, "SECAO.dbf");
    t.Open();
    // The empty third name must come back as an empty string, and the others must come back with
    // their accents after CP850 decoding.
    const std::vector<std::string> nomes{"Administração", "Produção Ção", "", "Ônibus Ü"};
    for (std::size_t i = 0; i < nomes.size(); ++i) {
        t.Append();
        t.Campo("CODIGO_SEC").SetAsInteger(static_cast<int64_t>(i + 1));
        t.Campo("NOME_SEC").SetAsString(nomes[i]);
        // VALOR is -1234.5 times the index: 0, -1234.5, -2469.0 and -3703.5.
        t.Campo("VALOR").SetAsCurrency(Currency::DePonto("-1234.5") * static_cast<int64_t>(i));
        // The third row gets no date, which dbfread prints as None.
        if (i != 2) t.Campo("INICIO").SetAsDateTime(TDateTime::Data(2020 + static_cast<int>(i), 3, 1));
        t.Campo("ATIVA").SetAsBoolean(i % 2 == 0);
        t.Post();
    }
    // Code 4 is deleted, so dbfread lists three records and counts one deleted.
    ASSERT_TRUE(t.Locate("CODIGO_SEC", 4));
    t.Delete();
    t.Close();
    // The script prints each record's fields joined by '|', then the deleted count. Merging stderr
    // makes a Python error show in the mismatch.
    std::string saida = teste::ExecutaSaida("/usr/bin/python3 -c \"from dbfread import DBF\n"
                                            "t=DBF('" +
                                            (pasta / "SECAO.dbf").string() +
                                            "',encoding='cp850',load=True)\n"
                                            "for r in t.records: print('|'.join(str(r[k]) for k in "
                                            "('CODIGO_SEC','NOME_SEC','VALOR','INICIO','ATIVA')))\n"
                                            "print('excluidos', len(t.deleted))\" 2>&1")
                            .texto;
    EXPECT_EQ(saida, "1|Administração|0.0|2020-03-01|True\n"
                     "2|Produção Ção|-1234.5|2021-03-01|False\n"
                     "3||-2469.0|None|True\n"
                     "excluidos 1\n");
}

// The table is written by python3-dbf as FoxPro CP850 with a memo, and the test checks that our
// reader gives the same values.
TEST(OraculosTest, LemosTabelaFoxProGravadaPeloPythonDbf) {
    AjustaFormatos();
    teste::TPastaTemporaria pasta;
    std::string arq = (pasta / "fodepend.dbf").string();
    const teste::TSaida r =
        teste::ExecutaSaida("/usr/bin/python3 -c \"import dbf, datetime\n"
                            "t=dbf.Table('" +
                            arq +
                            "','NOME C(30); NASC D; SALARIO N(10,2); OBS M; ATIVO L',dbf_type='fp',codepage='cp850')\n"
                            "t.open(dbf.READ_WRITE)\n"
                            "t.append(('Conceição Araújo', datetime.date(1980,5,17), 1500.25, 'Observação longa com "
                            "acentuação', True))\n"
                            "t.append(('Zé', None, 0, '', False))\n"
                            "t.append(('Excluído', None, 1, '', False))\n"
                            "dbf.delete(t[2])\n"
                            "t.close()\" 2>&1");
    // A nonzero exit code means the table was not written, and the script's output explains why.
    ASSERT_EQ(r.codigo, 0) << r.texto;
    TConexao con(pasta.Caminho());
    TTabela t(con, "FODEPEND.DBF"); // the file is lower case on disk
    t.Open();
    // The third row is deleted, so only two rows count.
    EXPECT_EQ(t.RecordCount(), 2);
    // The lower-case "nome" finds the NOME column.
    EXPECT_EQ(t.Campo("nome").AsString(), "Conceição Araújo");
    EXPECT_EQ(t.Campo("NASC").AsDateTime(), TDateTime::Data(1980, 5, 17));
    EXPECT_EQ(t.Campo("SALARIO").AsCurrency(), Currency::DePonto("1500.25"));
    EXPECT_EQ(t.Campo("OBS").AsString(), "Observação longa com acentuação");
    EXPECT_TRUE(t.Campo("ATIVO").AsBoolean());
    t.Next();
    EXPECT_EQ(t.Campo("NOME").AsString(), "Zé");
    // A date written as None reads as null, and an empty memo reads as an empty string.
    EXPECT_TRUE(t.Campo("NASC").IsNull());
    EXPECT_EQ(t.Campo("OBS").AsString(), "");
    t.Next();
    // The deleted row is skipped, so the cursor reaches Eof after the two live rows.
    EXPECT_TRUE(t.Eof());
}

} // namespace
