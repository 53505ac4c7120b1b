#pragma once
#include <QString>

// Codes of the database access objects, as the suite's programs use them.
namespace Ado {
enum CursorType : int { OpenForwardOnly = 0, OpenKeyset = 1, OpenDynamic = 2, OpenStatic = 3 };
enum LockType : int { LockReadOnly = 1, LockPessimistic = 2, LockOptimistic = 3, LockBatchOptimistic = 4 };
enum ObjectState : int { StateClosed = 0, StateOpen = 1 };
enum CursorLocation : int { UseServer = 2, UseClient = 3 };
enum SchemaEnum : int { SchemaColumns = 4, SchemaTables = 20 };

// Field data types.
enum DataType : int {
    Empty = 0, SmallInt = 2, Integer = 3, Single = 4, Double = 5, Currency = 6, Date = 7,
    Boolean = 11, TinyInt = 16, BigInt = 20, Numeric = 131, DBDate = 133, DBTime = 134,
    DBTimeStamp = 135, Char = 129, WChar = 130, VarChar = 200, LongVarChar = 201,
    VarWChar = 202, LongVarWChar = 203, VarBinary = 204,
};

// Which database a connection speaks to.
enum class Dialecto { SqlServer, Oracle, Embebido, Postgres };
} // namespace Ado
