// Statements: DML, DDL, SET ROLE and the statements of an anonymous block.
#include <set>

#include "parser.h"

namespace sql::detail {

namespace {

Stmt statementAt(SourcePos pos, StmtNode node) {
    Stmt s;
    s.node = std::move(node);
    s.pos = pos;
    return s;
}

}  // namespace

Stmt Parser::blockStatement() {
    const SourcePos pos = cur().pos;
    if (cur().isWord("NULL") && ahead().isOp(";")) {
        next();
        return statementAt(pos, NullStmt{});
    }
    if (cur().isWord("SELECT")) unsupported("SELECT inside a block");
    if (cur().isWord("INSERT") || cur().isWord("UPDATE") || cur().isWord("DELETE")) return statement();
    if (!isName(cur())) unsupported("statement '" + cur().text + "' in a block");
    CallStmt call;
    call.routine = objectName("procedure name");
    if (acceptOp("(")) {
        if (!cur().isOp(")")) {
            do call.args.push_back(expr()); while (acceptOp(","));
        }
        expectOp(")");
    }
    if (cur().isOp(":=")) unsupported("assignment");
    return statementAt(pos, std::move(call));
}

Stmt Parser::statement() {
    const Token& t = cur();
    if (t.isWord("SELECT") || t.isOp("(")) {
        const SourcePos pos = t.pos;
        SelectStmt select{query()};
        if (cur().isWord("FOR")) unsupported("FOR UPDATE");
        return statementAt(pos, std::move(select));
    }
    if (t.isWord("WITH")) unsupported("WITH clause");
    if (t.isWord("INSERT")) return insertStmt();
    if (t.isWord("UPDATE")) return updateStmt();
    if (t.isWord("DELETE")) return deleteStmt();
    if (t.isWord("CREATE")) return createStmt();
    if (t.isWord("DROP")) return dropStmt();
    if (t.isWord("SET") && ahead().isWord("ROLE")) return setRole();
    if (t.kind == Tok::End) fail("empty statement");
    unsupported("statement '" + t.text + "'");
}

Stmt Parser::setRole() {
    const SourcePos pos = cur().pos;
    next();
    next();
    SetRoleStmt s;
    s.role = expectName("role name");
    expectWord("IDENTIFIED");
    expectWord("BY");
    if (cur().kind != Tok::Ident && cur().kind != Tok::QuotedIdent && cur().kind != Tok::Number)
        fail("role password expected");
    // The token text of an unquoted password is upper-cased, as Oracle does.
    s.password = next().text;
    return statementAt(pos, std::move(s));
}

Stmt Parser::insertStmt() {
    const SourcePos pos = cur().pos;
    next();
    expectWord("INTO");
    InsertStmt s;
    s.table = objectName("table name");
    // A table alias is allowed and names nothing the values could use.
    if (isName(cur()) && !cur().isWord("VALUES") && !cur().isWord("SELECT")) next();
    if (cur().isOp("(") && !ahead().isWord("SELECT")) {
        next();
        s.columns = nameList("column name");
        expectOp(")");
    }
    if (acceptWord("VALUES")) {
        expectOp("(");
        do s.values.push_back(expr()); while (acceptOp(","));
        expectOp(")");
    } else if (cur().isWord("SELECT") || cur().isOp("(")) {
        s.query = query();
    } else {
        fail("VALUES or SELECT expected");
    }
    return statementAt(pos, std::move(s));
}

Stmt Parser::updateStmt() {
    const SourcePos pos = cur().pos;
    next();
    UpdateStmt s;
    s.table = objectName("table name");
    if (isName(cur())) s.alias = next().text;
    expectWord("SET");
    do {
        std::string column = expectName("column name");
        if (acceptOp(".")) column = expectName("column name");  // alias.column
        expectOp("=");
        s.sets.push_back({column, expr()});
    } while (acceptOp(","));
    if (acceptWord("WHERE")) s.where = expr();
    return statementAt(pos, std::move(s));
}

Stmt Parser::deleteStmt() {
    const SourcePos pos = cur().pos;
    next();
    acceptWord("FROM");
    DeleteStmt s;
    s.table = objectName("table name");
    if (isName(cur())) s.alias = next().text;
    if (acceptWord("WHERE")) s.where = expr();
    return statementAt(pos, std::move(s));
}

Stmt Parser::dropStmt() {
    const SourcePos pos = cur().pos;
    next();
    DropStmt s;
    if (acceptWord("TABLE")) s.kind = DropKind::Table;
    else if (acceptWord("VIEW")) s.kind = DropKind::View;
    else if (acceptWord("INDEX")) s.kind = DropKind::Index;
    else unsupported("DROP " + cur().text);
    s.name = objectName("object name");
    return statementAt(pos, std::move(s));
}

Stmt Parser::createStmt() {
    const SourcePos pos = cur().pos;
    next();
    bool orReplace = false, temporary = false;
    if (acceptWord("OR")) {
        expectWord("REPLACE");
        orReplace = true;
    }
    if (acceptWord("GLOBAL")) {
        expectWord("TEMPORARY");
        temporary = true;
    }
    const bool unique = acceptWord("UNIQUE");
    // A table may be GLOBAL TEMPORARY, an index UNIQUE and a view OR REPLACE;
    // Oracle refuses any other of these words where the kind of object stands.
    const auto refuseUnless = [&](bool allowed) {
        if (!allowed) fail("ORA-00901: invalid CREATE command");
    };
    if (cur().isWord("TABLE")) {
        refuseUnless(!unique && !orReplace);
        next();
        return createTable(pos, temporary);
    }
    if (cur().isWord("INDEX")) {
        refuseUnless(!orReplace && !temporary);
        next();
        CreateIndexStmt s;
        s.unique = unique;
        s.name = objectName("index name");
        expectWord("ON");
        s.table = objectName("table name");
        expectOp("(");
        s.columns = nameList("column name");
        expectOp(")");
        return statementAt(pos, std::move(s));
    }
    if (cur().isWord("VIEW")) {
        refuseUnless(!unique && !temporary);
        next();
        CreateViewStmt s;
        s.orReplace = orReplace;
        s.name = objectName("view name");
        if (acceptOp("(")) {
            s.columns = nameList("column name");
            expectOp(")");
        }
        expectWord("AS");
        s.query = query();
        return statementAt(pos, std::move(s));
    }
    unsupported("CREATE " + cur().text);
}

Stmt Parser::createTable(SourcePos pos, bool temporary) {
    CreateTableStmt s;
    s.temporary = temporary;
    s.name = objectName("table name");
    expectOp("(");
    do {
        if (cur().isWord("CONSTRAINT") || cur().isWord("PRIMARY")) {
            if (acceptWord("CONSTRAINT")) expectName("constraint name");
            expectWord("PRIMARY");
            expectWord("KEY");
            expectOp("(");
            for (std::string& name : nameList("column name")) s.primaryKey.push_back(std::move(name));
            expectOp(")");
            continue;
        }
        s.columns.push_back(columnDef());
    } while (acceptOp(","));
    expectOp(")");
    if (s.temporary) {
        expectWord("ON");
        expectWord("COMMIT");
        if (!acceptWord("PRESERVE")) unsupported("ON COMMIT " + cur().text);
        expectWord("ROWS");
    }
    return statementAt(pos, std::move(s));
}

ColumnDef Parser::columnDef() {
    ColumnDef c;
    c.pos = cur().pos;
    c.name = expectName("column name");
    c.type = dataType();
    for (;;) {
        if (acceptWord("DEFAULT")) {
            c.defaultValue = expr();
        } else if (cur().isWord("NOT") && ahead().isWord("NULL")) {
            next();
            next();
            c.notNull = true;
        } else if (acceptWord("NULL")) {
        } else if (cur().isWord("PRIMARY") || cur().isWord("CONSTRAINT")) {
            if (acceptWord("CONSTRAINT")) expectName("constraint name");
            expectWord("PRIMARY");
            expectWord("KEY");
            c.primaryKey = true;
        } else {
            return c;
        }
    }
}

std::string Parser::dataType() {
    static const std::set<std::string> known = {"NUMBER", "INTEGER", "VARCHAR2", "VARCHAR", "CHAR", "DATE", "FLOAT"};
    if (cur().kind != Tok::Ident || !known.count(cur().text)) unsupported("data type '" + cur().text + "'");
    std::string type = next().text;
    if (acceptOp("(")) {
        type += "(";
        if (cur().kind != Tok::Number && !cur().isOp("*")) fail("type size expected");
        type += next().text;
        if (acceptOp(",")) {
            if (cur().kind != Tok::Number) fail("type scale expected");
            type += "," + next().text;
        }
        if (cur().isWord("BYTE") || cur().isWord("CHAR")) next();
        expectOp(")");
        type += ")";
    }
    return type;
}

}  // namespace sql::detail
