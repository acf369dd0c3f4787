// Save files of older table structures, written as the game of that time
// wrote them: the oldest layout (structures below 8: tables GDBPlayer,
// GDBEquips ... holding plain numbers) or the current layout with the codes of
// the codec generation of the structure (8: the first, saltless codec; 9 to
// 11: the second; 12 and up: the current one), each missing the columns that
// later upgrades add. Every fixture holds the same game state, so one set of
// expectations fits all once they are upgraded.
#pragma once

#include <string>

#include "SaveFixture.h"
#include "db/CDbExt.h"
#include "db/XGameDbEquip.h"
#include "db/XGameDbMaterial.h"
#include "db/XGameDbPet.h"
#include "db/XGameDbPetEgg.h"
#include "db/XGameDbPetTotem.h"
#include "db/XGameDbPlayer.h"
#include "db/XGameDbProfession.h"
#include "db/XGameDbTalent.h"
#include "db/XGameDbTask.h"
#include "dragon/core/DgSqlite.h"
#include "rt/sql/SQLConnection.h"
#include "utl/DBValueHelp.h"
#include "utl/X2DBValueHelp.h"
#include "utl/XDBValueHelp.h"

namespace dbtest {

// Writes a complete save through a live database connection, so that upgrade code can be run on
// it. The structure number picks a codec generation in the constructor; build then makes the
// system tables and one of two table layouts, and code turns plain numbers into what that
// generation stored. Current tables take their columns from the db classes, with later columns cut
// out again by structure. The two layouts repeat the same numbers by hand, so a value changed in
// one usually has to change in the other.
inline constexpr double kOldT = 1765843200000.0;       // a counter's day stamp
inline constexpr double kOldLastFight = 1600000000000.0;

// Construct it, call build once, then close it before other code opens the file. A second build on
// the same file would fail, since the tables are created without a check for existing ones.
class OldSave {
public:
    OldSave(const std::string& path, int structure) : s_(structure) {
        c_ = tw::DgSqlite::connect(path, kKey);
        // Below 8 is 0 (plain numbers), 8 is 1, 9 to 11 are 2, and 12 and up are 3. gen_ decides
        // how values are coded, while s_ is still needed for changes within a generation: 9 and 10
        // share a codec but differ in the profession table.
        gen_ = s_ < 8 ? 0 : s_ == 8 ? 1 : s_ <= 11 ? 2 : 3;
    }
    ~OldSave() {
        // The test may have closed the save already, and the connection must not be closed twice.
        if (c_ && c_->connected()) c_->close();
    }

    // Runs one statement with named parameters, whose keys include the colon as in the SQL text.
    // The default is an empty object for statements without any.
    void sql(const std::string& text, const rt::Value& params = rt::Value::object()) {
        auto st = rt::SQLStatement::make();
        st->sqlConnection = c_;
        st->text = text;
        st->parameters = params;
        st->execute();
    }

    // A number as the save of this structure stored it.
    rt::Value code(int32_t v, int32_t salt) const {
        switch (gen_) {
        case 0: return rt::Value(v);
        // This codec takes no salt, so the argument is ignored and callers can pass one at every
        // generation.
        case 1: return tw::XDBValueHelp::encodeInt(v);
        case 2: return tw::X2DBValueHelp::encodeInt(v, salt);
        default: return tw::DBValueHelp::encodeInt(v, salt);
        }
    }
    // Codes each element on its own with the same salt and keeps the order, so the result is an
    // array of codes and not one code for the whole list.
    rt::Value codes(std::initializer_list<int32_t> vs, int32_t salt) const {
        rt::ValueArray out;
        for (int32_t v : vs) out.push_back(code(v, salt));
        return rt::Value::array(std::move(out));
    }

    // The whole state. Leave out one old table by name to test its absence.
    void build(const std::string& without = "") {
        // Set before any table is made, because the layouts ask for it through skip. Only
        // GDBEquips and GDBTask of the old layout do ask; naming another table, or using a
        // structure from 8 up, leaves nothing out.
        without_ = without;
        sysTables();
        if (gen_ == 0) {
            oldLayout();
        } else {
            currentLayout();
        }
    }

    void close() { c_->close(); }

private:
    // The default empty name matches no table, so everything is built.
    bool skip(const std::string& t) const { return t == without_; }

    void sysTables() {
        sql("CREATE TABLE GDBExt ([id] int PRIMARY KEY NOT NULL,[val] int);");
        // The value column is an Object here, unlike the int in GDBExt, because it has to hold
        // codes, text and plain numbers alike.
        sql("CREATE TABLE GDBSys ([id] int PRIMARY KEY NOT NULL,[val] Object);");
        auto ext = [&](int32_t id, int32_t v) {
            sql("INSERT INTO GDBExt (id, val) VALUES (:id, :v);", rt::Value::object({{":id", id}, {":v", v}}));
        };
        auto sys = [&](int32_t id, const rt::Value& v) {
            sql("INSERT INTO GDBSys (id, val) VALUES (:id, :v);", rt::Value::object({{":id", id}, {":v", v}}));
        };
        // Kept as a plain number in GDBExt at every structure.
        ext(tw::CDbExt::ADV_TYPE, 4);
        // Structure 0 writes no number at all, which stands for a save that does not name its
        // structure. From 12 on the number is left out here because it is kept in GDBSysSolid.
        if (s_ > 0 && s_ < 12) ext(tw::CDbExt::SYS_DB_STRUCT, s_);
        if (gen_ == 0) {
            // The oldest saves kept these plainly in GDBExt.
            ext(tw::CDbExt::BAG_LVL, 3);
            ext(tw::CDbExt::PETS_BAG_LVL, 2);
            ext(tw::CDbExt::ADV_TOWER_LVL, 15);
        } else {
            // Each value is salted with its own row id, so a code copied to another id would be
            // decoded with the wrong salt.
            sys(tw::CDbExt::BAG_LVL, code(3, tw::CDbExt::BAG_LVL));
            sys(tw::CDbExt::PETS_BAG_LVL, code(2, tw::CDbExt::PETS_BAG_LVL));
            sys(tw::CDbExt::ADV_TOWER_LVL, code(15, tw::CDbExt::ADV_TOWER_LVL));
        }
        if (gen_ >= 2) {
            // The shell bank came with the second codec.
            sys(tw::CDbExt::SHELL_GOLD, code(777, tw::CDbExt::SHELL_GOLD));
            // The exception among these rows: the salt is a constant of its own, not the row id.
            sys(tw::CDbExt::SHELL_CHECK, code(31, tw::CDbExt::SHELL_CHECK_SALT));
        }
        // The manor's flag word is read with the current codec at every structure.
        sys(tw::CDbExt::TOWN_TOTEM_FLAG,
            tw::DBValueHelp::encodeInt(5, tw::CDbExt::TOWN_TOTEM_FLAG ^ tw::CDbExt::DBEXT_MASK));
        // Up to structure 8 these three lie uncoded in GDBSys. They are the same values that
        // GDBSysSolid gets from 9 on, so the tests can expect one result.
        if (s_ <= 8) {
            sys(tw::CDbExt::SYS_NID, rt::Value("n-9"));
            sys(tw::CDbExt::SYS_VER, rt::Value(3));
            sys(tw::CDbExt::SYS_VER_D, rt::Value(kBuild));
        }
        if (s_ >= 9) {
            // From 9 the save's own values lie in GDBSysSolid; the structure
            // number joins them at 12.
            sql("CREATE TABLE GDBSysSolid ([id] int PRIMARY KEY NOT NULL,[val] Object);");
            // For 9 to 11 the structure row is present but holds 0, and the real number is the one
            // in GDBExt. Structure 10 thus has 0 here and 10 there, while structure 12 has 12 here
            // and no such row in GDBExt.
            for (auto [id, v] : {std::pair<int32_t, rt::Value>{tw::CDbExt::SYS_DB_STRUCT, rt::Value(s_ >= 12 ? s_ : 0)},
                                 {tw::CDbExt::SYS_NID, rt::Value("n-9")},
                                 {tw::CDbExt::SYS_VER, rt::Value(3)},
                                 {tw::CDbExt::SYS_VER_D, rt::Value(kBuild)}})
                sql("INSERT INTO GDBSysSolid (id, val) VALUES (:id, :v);", rt::Value::object({{":id", id}, {":v", v}}));
        }
    }

    // Used for structures below 8, where numbers go in as they are and code is not needed.
    void oldLayout() {
        sql("CREATE TABLE GDBPlayer ([id] int PRIMARY KEY,[nnickname] String,[fcount] int,[last_f] Number,[bhp] int,"
            "[batk] int,[bdef] int,[bdex] int,[ghp] int,[gatk] int,[gdef] int,[gdex] int,[age] int,[lvl] int,[exp] int,"
            "[pro] int,[pro_exp] int,[gold] int,[age_add] Object,[soul] Object);");
        // No column list, so the values must follow the order of the CREATE above. The numbers
        // from 500 to 99999 are the ones that the `ply` table in currentLayout codes by column
        // name.
        sql("INSERT INTO GDBPlayer VALUES (1, :n, 321, :lf, 500, 200, 180, 90, 70, 15, 14, 16, 1, 40, 12345, 3, 600, "
            "99999, :aa, :soul);",
            rt::Value::object({{":n", "老玩家"},
                               {":lf", kOldLastFight},
                               {":aa", rt::Value::array({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11})},
                               {":soul", rt::Value::array({1, 2, 3, 4})}}));
        if (!skip("GDBEquips")) {
            // No key: the old table could hold anything, duplicates included.
            sql("CREATE TABLE GDBEquips ([id] int,[pos] int,[part] int,[color] int,[glvl] int,[lvl] int,[skill] int,"
                "[skill_lvl] int,[sub_type] int,[growth] int,[eqplock] int,[base_attr] Object,[ext_attr] Object,"
                "[nnickname] String);");
            // Attributes are a flat list of name, value, name, value. Position 1 and position 101
            // give one item in each of two ranges.
            oldEquip(5, 1, rt::Value::array({"atk", 120, "def", 45, "hp", 9}));
            oldEquip(9, 101, rt::Value::array({"atk", 7}));
        }
        sql("CREATE TABLE GDBPetTotem ([id] int PRIMARY KEY,[lvl] int,[type] int);");
        // The kind is the plain number 101 here and mostly the text "101" in the current layout.
        // The NULL and the 0 cover a row without a kind; row 5, with level 0, exists only in this
        // layout.
        sql("INSERT INTO GDBPetTotem VALUES (3, 4, NULL), (20001, 500, 101), (20002, 9, 101), (5, 0, 0);");
        if (!skip("GDBTask")) {
            sql("CREATE TABLE GDBTask ([id] int PRIMARY KEY,[type] int,[stype] int,[req1] int,[req2] int,[demand] int,"
                "[val] int);");
            // Unused fields hold 0 in this layout, where the current one has NULL.
            sql("INSERT INTO GDBTask VALUES (5, 102, 4, 2, 0, 0, 37), (9, 101, 6, 1, 2, 100, 0);");
        }
        sql("CREATE TABLE GDBPets ([id] int PRIMARY KEY,[mid] int,[color] int,[nnickname] String,[lvl] int,[exp] int,"
            "[age] int,[loyal] int,[extLvl] int,[type] int,[pos] int,[skills] Object,[eskill] Object,[base] Object,"
            "[growth] Object,[ext] Object);");
        // Stored inside the pet's ext object, not in a column, so an upgrade has to reach into the
        // nested object to code these numbers.
        rt::Value talent = rt::Value::object({{"lvl", 2},
                                              {"s0", 1},
                                              {"s1", 0},
                                              {"s2", 0},
                                              {"s3", 0},
                                              {"lvl_attr", rt::Value::array({6, 12, 50, 1, 2, 3})}});
        // The skills list alternates id and number: 101 with 3, 102 with 5. The skillexp text does
        // the same with $ between the parts, giving 500 for 101 and 20 for 102.
        sql("INSERT INTO GDBPets VALUES (4, 211, 4, '石头', 30, 900, 0, 80, 0, 1, 21, :sk, :es, :b, :g, :ext);",
            rt::Value::object({{":sk", rt::Value::array({101, 3, 102, 5})},
                               {":es", rt::Value::array({101})},
                               {":b", rt::Value::array({10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20})},
                               {":g", rt::Value::array({1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1})},
                               {":ext", rt::Value::object({{"talent", talent}, {"skillexp", "101$500$102$20"}})}}));
        // Only six columns are given, so the lists and the ext object stay NULL. This is the case
        // of a pet with nothing to convert in them.
        sql("INSERT INTO GDBPets (id, mid, color, nnickname, lvl, pos) VALUES (6, 100, 1, '小兔', 2, 1);");
        sql("CREATE TABLE GDBMaterial ([id] int PRIMARY KEY,[count] int,[cost] int);");
        // The last number is the cost, which stays a plain number in the current layout too; only
        // the count gets coded there.
        sql("INSERT INTO GDBMaterial VALUES (501, 10, 3), (6001, 2, 1), (6050, 3, 0), (6210, 4, 0), (6999, 1, 0), "
            "(7001, 8, 0);");
        sql("CREATE TABLE GDBPetEggs ([id] int PRIMARY KEY,[pet_id] int,[eggid] int,[color] int,[lvl] int,[exp] int,"
            "[ext_time] Number,[ext_val] Object,[ext_ids] Object,[ext_adds] Object,[taddtemp] int,[nnickname] String);");
        // One egg with both extra lists and no name, and one with a name and no lists, so either
        // kind of NULL occurs. The 0 in the middle of the values (7, 0, 9) must keep its place.
        sql("INSERT INTO GDBPetEggs VALUES (3, 0, 3005, 4, 1, 350, 0, :v, :ids, NULL, 0, NULL), "
            "(8, 0, 3006, 2, 2, 4, 0, NULL, NULL, NULL, 0, '蛋');",
            rt::Value::object({{":v", rt::Value::array({7, 0, 9})}, {":ids", rt::Value::array({11, 12})}}));
        // This table and the next have a different name prefix from the other old tables, so an
        // upgrade cannot derive the names by one rule.
        sql("CREATE TABLE GameDbTalent ([id] int PRIMARY KEY,[tId] int,[roleId] int,[lvl] int,[equiped] int);");
        sql("INSERT INTO GameDbTalent VALUES (2, 5, 1, 3, 1);");
        sql("CREATE TABLE GameDbProfession ([id] int PRIMARY KEY,[lvl] int,[ap] int,[s0] int,[s1] int,[s2] int,"
            "[s3] int,[ps0] int,[ps1] int,[ps2] int,[ps3] int,[glv] int);");
        sql("INSERT INTO GameDbProfession VALUES (3, 12, 40, 4, 0, 0, 0, 1, 0, 0, 0, 2);");
        sql("CREATE TABLE GDBTimeEvent ([id] int PRIMARY KEY,[count] int,[t] Number);");
        // The one :t parameter fills both rows, so both counters carry the same day stamp.
        sql("INSERT INTO GDBTimeEvent VALUES (42, 3, :t), (11201, 1, :t);", rt::Value::object({{":t", kOldT}}));
    }

    // Only the id, position and base attributes vary. The fixed values (part 2, color 4, glvl 1,
    // lvl 9, growth 30, lock 1) are repeated as codes by the `equip` lambda in currentLayout.
    void oldEquip(int32_t id, int32_t pos, const rt::Value& base) {
        sql("INSERT INTO GDBEquips VALUES (:id, :pos, 2, 4, 1, 9, 0, 0, 0, 30, 1, :b, :e, :n);",
            rt::Value::object({{":id", id},
                               {":pos", pos},
                               {":b", base},
                               {":e", rt::Value::array({"crit_rate", 3})},
                               {":n", "旧剑"}}));
    }

    // Removes the first exact match and returns the list unchanged when there is none. The part
    // must therefore equal the text in COLUMNS, comma and type included; if the class words the
    // column differently, it stays in the table and the upgrade that adds it goes untested.
    static std::string without(std::string cols, const std::string& part) {
        auto at = cols.find(part);
        if (at != std::string::npos) cols.erase(at, part.size());
        return cols;
    }

    // Used from structure 8 up. The tables use the column lists the classes have now, so a column
    // added to a class later appears in every such save until it is cut out here for the
    // structures that lacked it.
    void currentLayout() {
        using namespace tw;
        // The salt shared by the coded columns of the player table; most tables below have their
        // own in the same way.
        const int32_t P = CDbExt::DMASK_PLY;
        sql(std::string("CREATE TABLE XGameDbPlayer (") + XGameDbPlayer::COLUMNS + ");");
        rt::Value p = rt::Value::object({{":n", "老玩家"}, {":lf", kOldLastFight}});
        const std::pair<const char*, int32_t> ply[] = {{"bhp", 500}, {"batk", 200}, {"bdef", 180}, {"bdex", 90},
                                                       {"ghp", 70},  {"gatk", 15},  {"gdef", 14},  {"gdex", 16},
                                                       {"age", 1},   {"lvl", 40},   {"exp", 12345}, {"pro", 3},
                                                       {"pro_exp", 600}, {"gold", 99999}};
        // These columns are written apart from the loop: id, name, fcount and last_f stay plain,
        // and the two lists are coded element by element further down.
        std::string cols = "id, nnickname, fcount, last_f, age_add, soul", vals = "1, :n, 321, :lf, :aa, :soul";
        // Extends the column list, the placeholders and the parameters together so that they
        // cannot get out of step. For bhp it adds ", bhp", ", :bhp" and a parameter ":bhp" with
        // the code of 500.
        for (auto [c, v] : ply) {
            cols += std::string(", ") + c;
            vals += std::string(", :") + c;
            p.set(std::string(":") + c, code(v, P));
        }
        p.set(":aa", codes({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, P));
        p.set(":soul", codes({1, 2, 3, 4}, P));
        sql("INSERT INTO XGameDbPlayer (" + cols + ") VALUES (" + vals + ");", p);

        const int32_t E = CDbExt::DMASK_EQP;
        sql(std::string("CREATE TABLE XGameDbEquip (") + XGameDbEquip::COLUMNS + ");");
        // The position is coded with the saltless codec at every structure, while the other
        // numbers follow the codec of the save. The three NULLs stand where the old layout has 0,
        // and the insert relies on the column order in COLUMNS.
        auto equip = [&](int32_t id, int32_t pos, const rt::Value& base) {
            sql("INSERT INTO XGameDbEquip VALUES (:id, :pos, 2, :c, :g, :l, NULL, NULL, NULL, :gr, :lk, :b, :e, :n);",
                rt::Value::object({{":id", id},
                                   {":pos", XDBValueHelp::encodeInt(pos)},
                                   {":c", code(4, E)},
                                   {":g", code(1, E)},
                                   {":l", code(9, E)},
                                   {":gr", code(30, E)},
                                   {":lk", code(1, E)},
                                   {":b", base},
                                   {":e", rt::Value::array({"crit_rate", code(3, E)})},
                                   {":n", "旧剑"}}));
        };
        // Attribute names stay plain text and only the numbers between them are coded, so a
        // converter has to step through the list in pairs.
        equip(5, 1, rt::Value::array({"atk", code(120, E), "def", code(45, E)}));
        equip(9, 101, rt::Value::array({"atk", code(7, E)}));

        sql(std::string("CREATE TABLE XGameDbPetTotem (") + XGameDbPetTotem::COLUMNS + ");");
        // The level's salt is worked out from the row id by saltOf, not shared by the table. The
        // kind is passed in ready-made because its form differs from row to row.
        auto totem = [&](int32_t id, int32_t lvl, const rt::Value& type) {
            sql("INSERT INTO XGameDbPetTotem VALUES (:id, :l, :t);",
                rt::Value::object({{":id", id}, {":l", code(lvl, XGameDbPetTotem::saltOf(id))}, {":t", type}}));
        };
        totem(3, 4, rt::Value(nullptr));
        totem(20001, 500, rt::Value("101"));
        // A kind marker an older build wrote as a code.
        totem(20002, 9, gen_ < 3 ? code(101, XGameDbPetTotem::saltOf(20002)) : rt::Value("101"));

        const int32_t T = CDbExt::DMASK_TASK;
        sql(std::string("CREATE TABLE XGameDbTask (") + XGameDbTask::COLUMNS + ");");
        // NULL takes the place of the old layout's 0: task 5 has no third and fourth number and
        // task 9 no last one, against (4, 2, 0, 0, 37) and (6, 1, 2, 100, 0) in GDBTask.
        sql("INSERT INTO XGameDbTask VALUES (5, 102, :a, :b, NULL, NULL, :c), (9, 101, :d, :e, :f, :g, NULL);",
            rt::Value::object({{":a", code(4, T)},
                               {":b", code(2, T)},
                               {":c", code(37, T)},
                               {":d", code(6, T)},
                               {":e", code(1, T)},
                               {":f", code(2, T)},
                               {":g", code(100, T)}}));

        const int32_t PT = CDbExt::DMASK_PET;
        sql(std::string("CREATE TABLE XGameDbPet (") + XGameDbPet::COLUMNS + ");");
        // At structure 8 this list was left as plain numbers although the fields around it were
        // coded. From 9 on its elements are coded like the rest, so a reader has to know the
        // generation.
        rt::Value lvlAttr = gen_ == 1 ? rt::Value::array({6, 12, 50, 1, 2, 3}) : codes({6, 12, 50, 1, 2, 3}, PT);
        rt::Value talent = rt::Value::object(
            {{"lvl", code(2, PT)}, {"s0", code(1, PT)}, {"s1", nullptr}, {"s2", nullptr}, {"s3", nullptr}, {"lvl_attr", lvlAttr}});
        // Ids and the position stay plain, and in the skills list only every second element is a
        // code. The sbe entry in ext has no counterpart in the old layout.
        sql("INSERT INTO XGameDbPet VALUES (4, 211, 4, '石头', :l, :x, NULL, :lo, NULL, 1, 21, :sk, :es, :b, :g, :ext);",
            rt::Value::object({{":l", code(30, PT)},
                               {":x", code(900, PT)},
                               {":lo", code(80, PT)},
                               {":sk", rt::Value::array({101, code(3, PT), 102, code(5, PT)})},
                               {":es", rt::Value::array({101})},
                               {":b", codes({10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}, PT)},
                               {":g", codes({1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, PT)},
                               {":ext", rt::Value::object({{"talent", talent},
                                                           {"skillexp", "101$500$102$20"},
                                                           {"sbe", code(3, PT)}})}}));
        sql("INSERT INTO XGameDbPet (id, mid, color, nnickname, lvl, pos) VALUES (6, 100, 1, '小兔', :l, 1);",
            rt::Value::object({{":l", code(2, PT)}}));
        // Skill experience in a form no step can read: kept as it is.
        sql("INSERT INTO XGameDbPet (id, mid, color, lvl, pos, ext) VALUES (7, 100, 1, :l, 1, :ext);",
            rt::Value::object({{":l", code(3, PT)}, {":ext", rt::Value::object({{"skillexp", 42}})}}));

        sql(std::string("CREATE TABLE XGameDbMaterial (") + XGameDbMaterial::COLUMNS + ");");
        // Each count is salted with the id of its row, so changing an id without coding the count
        // again would break it. The cost goes in as a plain number.
        auto mtr = [&](int32_t id, int32_t n, int32_t cost) {
            sql("INSERT INTO XGameDbMaterial VALUES (:id, :n, :c);",
                rt::Value::object({{":id", id}, {":n", code(n, id)}, {":c", cost}}));
        };
        mtr(501, 10, 3);
        mtr(6001, 2, 1);
        mtr(6050, 3, 0);
        mtr(6210, 4, 0);
        mtr(6999, 1, 0);
        mtr(7001, 8, 0);

        const int32_t EG = CDbExt::DMASK_PETEGG;
        std::string eggCols = XGameDbPetEgg::COLUMNS;
        // gIdx is missing up to structure 11 and pos up to 12. Structure 12 thus has gIdx but not
        // pos, and 13 has both.
        if (s_ <= 11) eggCols = without(eggCols, ",[gIdx] String");
        if (s_ <= 12) eggCols = without(eggCols, ",[pos] int DEFAULT 0");
        sql("CREATE TABLE XGameDbPetEgg (" + eggCols + ");");
        // Columns are named because the table's width depends on the structure, and a bare list of
        // values would not fit each form. The ids in ext_ids stay plain while the values in
        // ext_val are coded.
        sql("INSERT INTO XGameDbPetEgg (id, eggid, color, lvl, exp, ext_val, ext_ids) VALUES (3, 3005, 4, :l, :x, :v, "
            ":ids), (8, 3006, 2, :l2, :x2, NULL, NULL);",
            rt::Value::object({{":l", code(1, EG)},
                               {":x", code(350, EG)},
                               {":v", codes({7, 0, 9}, EG)},
                               {":ids", rt::Value::array({11, 12})},
                               {":l2", code(2, EG)},
                               {":x2", code(4, EG)}}));

        // One salt serves both the talent and the profession table.
        const int32_t PR = CDbExt::DMASK_PRO;
        sql(std::string("CREATE TABLE XGameDbTalent (") + XGameDbTalent::COLUMNS + ");");
        sql("INSERT INTO XGameDbTalent VALUES (2, 5, 1, :l, :e);",
            rt::Value::object({{":l", code(3, PR)}, {":e", code(1, PR)}}));
        std::string proCols = XGameDbProfession::COLUMNS;
        // The exp column is missing at structures 8 and 9 and present from 10 on, although 9 and
        // 10 use the same codec.
        if (s_ < 10) proCols = without(proCols, ",[exp] String");
        sql("CREATE TABLE XGameDbProfession (" + proCols + ");");
        // Here too the columns are named, as exp may be absent. s1 to s3 are left out and so
        // become NULL, while ps0 to ps3 hold plain numbers.
        sql("INSERT INTO XGameDbProfession (id, lvl, ap, s0, ps0, ps1, ps2, ps3, glv) VALUES (3, :l, :a, :s, 1, 0, 0, 0, "
            ":g);",
            rt::Value::object({{":l", code(12, PR)}, {":a", code(40, PR)}, {":s", code(4, PR)}, {":g", code(2, PR)}}));

        // The one game table in this layout whose columns are spelled out here and not taken from
        // a class. The count is a String because it holds a code, salted with the row id (42 or
        // 11201); the time stays a plain number.
        sql("CREATE TABLE XGameDbTimeEvent ([id] int PRIMARY KEY NOT NULL,[count] String,[t] Number);");
        sql("INSERT INTO XGameDbTimeEvent VALUES (42, :c, :t), (11201, :c1, :t);",
            rt::Value::object({{":c", code(3, 42)}, {":c1", code(1, 11201)}, {":t", kOldT}}));
    }

    // Shared with each statement that sql makes, and open from the constructor until close or the
    // destructor.
    std::shared_ptr<rt::SQLConnection> c_;
    int s_;
    int gen_;
    std::string without_;
};

}  // namespace dbtest
