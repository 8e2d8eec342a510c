// Queries on the real embedded engine: parameters, fields, navigation,
// bookmarks and cached updates.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "db/database_error.h"
#include "db/query.h"
#include "db_fixture.h"
#include "rtl/datetime.h"
#include "rtl/format_settings.h"
#include "testsupport/format_settings.h"

namespace {

// Runs on the DbTest fixture. The Database alias is matched without regard to case, since one test
// here opens through "data_base".
class QueryTest : public DbTest {
protected:
    // Binds all four columns by name and runs the insert with execSql. codigo is bound as a float.
    void insert(double codigo, const std::string& descricao, double peso, rtl::DateTime data) {
        db::Query q("Data_Base");
        q.setSql({"insert into produto (codigo, descricao, peso, data_cadastro)",
                  "values (:codigo, :descricao, :peso, :data)"});
        q.paramByName("codigo").setAsFloat(codigo);
        q.paramByName("descricao").setAsString(descricao);
        q.paramByName("peso").setAsFloat(peso);
        q.paramByName("data").setAsDateTime(data);
        q.execSql();
    }
    // Three rows. The third has an empty descricao, which is stored as null, and a peso of 0.
    void seed() {
        insert(1, "FIGADO", 4.5, rtl::encodeDateTime(2024, 3, 1, 8, 30));
        insert(2, "CORACAO", 1.25, rtl::encodeDate(2024, 3, 2));
        insert(3, "", 0, rtl::encodeDate(2024, 3, 3));
    }
};

// :COD, :cod and :Cod count as one parameter. Bound to 1, the filter matches codigo 1 (= :cod) and
// codigo 2 (= :cod + 1), and :Cod > 0 holds, so the count is 2.
TEST_F(QueryTest, NamedParametersIgnoreCaseTakeOneValueAndEmptyTextIsNull) {
    seed();
    db::Query q("data_base");
    q.setSqlText("select count(*) n from produto\nwhere (codigo = :COD or codigo = :cod + 1) and :Cod > 0");
    ASSERT_EQ(q.params().count(), 1);
    q.paramByName("cod").setAsInteger(1);
    q.open();
    EXPECT_EQ(q.fieldByName("N").asInteger(), 2);

    // Setting a new text must leave the query closed, because open() on a query that is already
    // open does nothing (see AfterOpenRunsOnEveryOpen).
    q.setSqlText("select count(*) n from produto where descricao is null");
    q.open();
    EXPECT_EQ(q.fieldByName("n").asInteger(), 1);  // the '' inserted by seed() is null
}

// A value set on "codigo" survives a text change to one that spells it :CODIGO. The new :peso is
// still unbound, so open fails with kNotAllVariablesBound.
TEST_F(QueryTest, ParameterValuesSurviveTextChangesAndUnboundOnesAreReported) {
    seed();
    db::Query q("Data_Base");
    q.setSqlText("select descricao from produto where codigo = :codigo");
    q.paramByName("codigo").setAsFloat(2);
    q.setSqlText("select descricao from produto where codigo = :CODIGO and peso >= :peso");
    EXPECT_TRUE(q.paramByName("codigo").bound());
    try {
        q.open();
        FAIL() << "open with an unbound parameter";
    } catch (const db::EDatabaseError& e) {
        EXPECT_EQ(e.code(), db::ora::kNotAllVariablesBound);
        EXPECT_NE(std::string(e.what()).find("ORA-01008"), std::string::npos);
    }
    q.paramByName("peso").setAsFloat(1);
    q.open();
    EXPECT_EQ(q.fieldByName("descricao").asString(), "CORACAO");
    // Asking for a name the text does not contain throws; it does not create a new parameter.
    EXPECT_THROW(q.paramByName("nope"), db::EDatabaseError);
}

// Every numeric column reports Float, codigo included.
TEST_F(QueryTest, FieldTypesAndConversions) {
    seed();
    db::Query q("Data_Base");
    q.setSqlText("select codigo, descricao, peso, data_cadastro from produto order by codigo");
    q.open();
    ASSERT_EQ(q.fieldCount(), 4);
    EXPECT_EQ(q.field(0).dataType(), db::FieldType::Float);
    EXPECT_EQ(q.field(1).dataType(), db::FieldType::String);
    EXPECT_EQ(q.field(2).dataType(), db::FieldType::Float);
    EXPECT_EQ(q.field(3).dataType(), db::FieldType::DateTime);

    db::Field& peso = q.fieldByName("PESO");
    db::Field& data = q.fieldByName("data_cadastro");
    EXPECT_DOUBLE_EQ(peso.asFloat(), 4.5);
    // asInteger rounds: 4.5 gives 5, not 4.
    EXPECT_EQ(peso.asInteger(), 5);  // rounded
    EXPECT_EQ(peso.value().type(), rtl::VarType::Double);
    EXPECT_EQ(data.asDateTime(), rtl::encodeDateTime(2024, 3, 1, 8, 30));
    // With no display format set, the text is day/month/year followed by the time with seconds.
    EXPECT_EQ(data.asString(), "01/03/2024 08:30:00");
    data.setDisplayFormat("dd/mm/yyyy");
    EXPECT_EQ(data.displayText(), "01/03/2024");
    {
        // For this block the format settings use a comma as the decimal separator, so 4.5 under
        // "#,##0.000" shows as "4,500".
        const testsupport::ScopedFormatSettings brazilian;
        peso.setDisplayFormat("#,##0.000");
        EXPECT_EQ(peso.displayText(), "4,500");
    }
    // The label equals the field name until a label is set.
    EXPECT_EQ(peso.displayLabel(), peso.fieldName());
    peso.setDisplayLabel("Peso (kg)");
    EXPECT_EQ(peso.displayLabel(), "Peso (kg)");

    // The last row is codigo 3, whose descricao was stored as null. Its text, display text and
    // value are all empty or null.
    q.last();
    db::Field& descricao = q.fieldByName("descricao");
    EXPECT_TRUE(descricao.isNull());
    EXPECT_EQ(descricao.asString(), "");
    EXPECT_EQ(descricao.displayText(), "");
    EXPECT_TRUE(descricao.value().isNull());
}

// A number or date bound must be one Oracle can hold: NaN and the
// infinities are refused before anything runs (the engine would keep NULL
// or a value no text reads back); a magnitude below 1E-130 is kept as 0.
TEST_F(QueryTest, BoundNumbersAreOnesOracleCanHold) {
    // NaN and both infinities are each tried as peso and as data (a DateTime built from the
    // double), six inserts in all. Each must fail with kInvalidNumber and a message that names the
    // parameter.
    const double notFinite[] = {std::nan(""), HUGE_VAL, -HUGE_VAL};
    for (const double value : notFinite) {
        for (const char* param : {"peso", "data"}) {
            SCOPED_TRACE(std::string(param) + " " + std::to_string(value));
            db::Query q("Data_Base");
            q.setSqlText("insert into produto (codigo, peso, data_cadastro) values (9, :peso, :data)");
            // Both parameters are first bound to valid values, so the only bad value is the one
            // under test.
            q.paramByName("peso").setAsFloat(1);
            q.paramByName("data").setAsDateTime(rtl::encodeDate(2024, 3, 1));
            if (std::string(param) == "peso") q.paramByName("peso").setAsFloat(value);
            else q.paramByName("data").setAsDateTime(rtl::DateTime(value));
            try {
                q.execSql();
                ADD_FAILURE() << "bound";
            } catch (const db::EDatabaseError& e) {
                EXPECT_EQ(e.code(), db::ora::kInvalidNumber);
                EXPECT_NE(std::string(e.what()).find("the value bound to :" + std::string(param)), std::string::npos)
                    << e.what();
            }
        }
    }
    // 1e-131 is below the smallest magnitude kept, so it is stored as 0 and zeros is 1. n being 1
    // shows that none of the six refused inserts left a row.
    insert(1, "TINY", 1e-131, rtl::encodeDate(2024, 3, 1));
    db::Query q("Data_Base");
    q.setSqlText("select count(*) n, sum(case when peso = 0 then 1 end) zeros from produto");
    q.open();
    EXPECT_EQ(q.fieldByName("n").asInteger(), 1);  // nothing of the refused inserts
    EXPECT_EQ(q.fieldByName("zeros").asInteger(), 1);
}

// After open the query is on the first row with bof true. The forward loop stops with eof true,
// and recNo stays at 3 rather than going past the last row.
TEST_F(QueryTest, NavigationOverTheRows) {
    seed();
    db::Query q("Data_Base");
    q.setSqlText("select codigo from produto order by codigo");
    q.open();
    EXPECT_EQ(q.recordCount(), 3);
    EXPECT_FALSE(q.isEmpty());
    EXPECT_TRUE(q.bof());
    EXPECT_FALSE(q.eof());
    std::vector<int> seen;
    for (q.first(); !q.eof(); q.next()) seen.push_back(q.field(0).asInteger());
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(q.recNo(), 3);

    seen.clear();
    // Walking back from the last row, the loop stops at bof with recNo 1.
    for (q.last(); !q.bof(); q.prior()) seen.push_back(q.field(0).asInteger());
    EXPECT_EQ(seen, (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(q.recNo(), 1);

    // An empty result is both eof and bof, has recNo 0, and its fields read as null.
    q.setSqlText("select codigo from produto where codigo < 0");
    q.open();
    EXPECT_TRUE(q.isEmpty());
    EXPECT_TRUE(q.eof());
    EXPECT_TRUE(q.bof());
    EXPECT_EQ(q.recNo(), 0);
    EXPECT_TRUE(q.field(0).isNull());

    // Moving a closed query throws.
    q.close();
    EXPECT_THROW(q.next(), db::EDatabaseError);
}

// The bookmark is taken on the second row, codigo 2. The value 7 is not a bookmark of this result:
// bookmarkValid says so and gotoBookmark throws.
TEST_F(QueryTest, BookmarksReturnToARow) {
    seed();
    db::Query q("Data_Base");
    q.setSqlText("select codigo from produto order by codigo");
    q.open();
    q.next();
    const db::Bookmark mark = q.bookmark();
    q.last();
    q.gotoBookmark(mark);
    EXPECT_EQ(q.field(0).asInteger(), 2);
    EXPECT_FALSE(q.bookmarkValid(7));
    EXPECT_THROW(q.gotoBookmark(7), db::EDatabaseError);
}

TEST_F(QueryTest, CachedUpdatesChangeMemoryOnly) {
    seed();
    db::Query q("Data_Base");
    q.setSqlText("select codigo, descricao, peso from produto order by codigo");
    q.open();
    q.fieldByName("descricao").setValue("RIM");
    // The integer 7 is kept as a Double, matching the Float field.
    q.fieldByName("peso").setValue(rtl::Variant(7));
    EXPECT_EQ(q.fieldByName("descricao").asString(), "RIM");
    EXPECT_EQ(q.fieldByName("peso").value().type(), rtl::VarType::Double);
    q.next();
    q.first();
    EXPECT_EQ(q.fieldByName("descricao").asString(), "RIM");  // kept while open

    // Closing drops the change, and reopening reads the row from the engine again.
    q.close();
    q.open();
    EXPECT_EQ(q.fieldByName("descricao").asString(), "FIGADO");  // never written
}

// afterOpen runs after each real open, with the query already active so it can set display
// formats. The format "000" turns codigo 1 into "001".
TEST_F(QueryTest, AfterOpenRunsOnEveryOpen) {
    seed();
    db::Query q("Data_Base");
    int opened = 0;
    q.afterOpen = [&](db::Query& self) {
        ++opened;
        EXPECT_TRUE(self.active());
        self.fieldByName("codigo").setDisplayFormat("000");
    };
    q.setSqlText("select codigo from produto order by codigo");
    q.open();
    q.open();  // already open: nothing happens
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(q.fieldByName("codigo").displayText(), "001");
    q.close();
    q.open();
    EXPECT_EQ(opened, 2);
}

}  // namespace
