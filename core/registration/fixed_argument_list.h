#pragma once
// The built-in functions that always read the same arguments: every call reads them
// in this order, each with the same context and kind, whatever their values, and the
// function looks at nothing else of the line. A call of one of them is planned once
// per program position (core/values/planned_reads.h): its arguments are decoded ahead
// and handed to the function as it asks for them. A function that asks differently
// from its entry here stops the run with an internal fault, so an entry must be
// checked against the handler before it is added.
//
// The reads are written as pairs: the context character (as ReadArgument takes it)
// and the kind: 'a' any, 's' string, 'n' number, 'r' raw string.
// clang-format off
#define MORVEN_FIXED_ARGUMENTS(X) \
  X(Add,              ",a)a")   \
  X(Subtract,         ",a)a")   \
  X(Multiply,         ",a)a")   \
  X(Divide,           ",a)a")   \
  X(IntegerDivide,    ",a)a")   \
  X(Remainder,        ",a)a")   \
  X(BitAnd,           ",a)a")   \
  X(BitOr,            ",a)a")   \
  X(BitXor,           ",a)a")   \
  X(TestBit,          ",a)a")   \
  X(ChangeBit,        ",a,a)a") \
  X(NotEqual,         ",a)a")   \
  X(Equal,            ",a)a")   \
  X(Greater,          ",a)a")   \
  X(Less,             ",a)a")   \
  X(LogicalNot,       ")a")     \
  X(Absolute,         ")a")     \
  X(IntegerPart,      ")a")     \
  X(RoundToDecimals,  ",a)a")   \
  X(Power,            ",a)a")   \
  X(SquareRoot,       ")a")     \
  X(Square,           ")a")     \
  X(NaturalLog,       ")a")     \
  X(DecimalLog,       ")a")     \
  X(Exponential,      ")a")     \
  X(Sine,             ")a")     \
  X(Cosine,           ")a")     \
  X(Tangent,          ")a")     \
  X(Cotangent,        ")a")     \
  X(ArcTangent,       ")a")     \
  X(Pi,               "")       \
  X(Random,           ")a")     \
  X(ColourNumber,     ",n,n)n") \
  X(FirstComponent,   ")a")     \
  X(SecondComponent,  ")a")     \
  X(ThirdComponent,   ")a")     \
  X(Choose,           ",a,a)a") \
  X(ReadAndReturnZero, ")a")    \
  X(Length,           ")a")     \
  X(Left,             ",a)a")   \
  X(Right,            ",a)a")   \
  X(Middle,           ",a,a)a") \
  X(Repeat,           ",a)a")   \
  X(Space,            ")a")     \
  X(Replace,          ",a,s)s") \
  X(Field,            ",a,a)a") \
  X(Lower,            ")a")     \
  X(Upper,            ")a")     \
  X(Trim,             ")a")     \
  X(Character,        ")a")     \
  X(Code,             ")a")     \
  X(Concatenate,      ",a)a")   \
  X(Delete,           ",a,a)a") \
  X(Insert,           ",a,a)a") \
  X(Position,         ",a)a")   \
  X(StringEqual,      ",a)a")   \
  X(StringNotEqual,   ",a)a")   \
  X(StringLess,       ",a)a")   \
  X(StringGreater,    ",a)a")   \
  X(NumberAsText,     ")a")     \
  X(NumberOfText,     ")a")     \
  X(Hexadecimal,      ")a")     \
  X(Octal,            ")a")     \
  X(Binary,           ")a")     \
  X(DbGo,             ")a")     \
  X(DbField,          ")a")     \
  X(DbFieldNumber,    ")a")     \
  X(DbPut,            ",a)a")   \
  X(DbPutNumber,      ",a)a")   \
  X(DbAppend,         "")       \
  X(DbDelete,         "")       \
  X(DbRecall,         "")
// clang-format on

// The commands whose handlers read a fixed list of arguments from the statement's text,
// in the same notation; a planned statement's handler is handed them
// (core/program/line_plans.h). Reads the handler makes elsewhere (another line's
// condition) read the text.
// clang-format off
#define MORVEN_FIXED_ARGUMENT_COMMANDS(X) \
  X(While,      " a") \
  X(WhileNot,   " a") \
  X(IfBlock,    " a") \
  X(IfNotBlock, " a") \
  X(Wend,       "")   \
  X(EndIf,      "")   \
  X(Else,       "")   \
  X(DefFn,      "")   \
  X(Goto,       " s") \
  X(Gosub,      " s") \
  X(EndProc,    "")   \
  X(Proc,       "")
// clang-format on

// The two-argument numeric functions with a computation on two whole operands that a
// 32-bit integer holds (integer variables and literals spelt as digits): an
// `bool NameOnWholes(int32_t, int32_t)` in namespace morven fills every numeric
// register form and the type as the function does after its two reads, or returns
// false, changing nothing, where the general computation must run (a division by
// zero, which it reports). A planned call of one whose arguments are both such items
// reads neither.
// clang-format off
#define MORVEN_WHOLE_OPERAND_FUNCTIONS(X) \
  X(Add)           \
  X(Subtract)      \
  X(Multiply)      \
  X(IntegerDivide) \
  X(Remainder)     \
  X(NotEqual)      \
  X(Equal)         \
  X(Greater)       \
  X(Less)
// clang-format on

// Those and the division: the functions whose computation can be handed their operands
// already read: an `void NameOnOperands(const Operand&, const Operand&)` in namespace
// morven does what the function does after its two reads. A planned call of one reads
// both arguments itself, without the function's feed, and hands them to it.
#define MORVEN_OPERAND_FUNCTIONS(X) MORVEN_WHOLE_OPERAND_FUNCTIONS(X) X(Divide)

// Of those, the ones that do something between their two reads: the comparisons round
// their first operand before the second is read, so its error comes first
// (`void CheckComparand(const Operand&)`).
// clang-format off
#define MORVEN_CHECKED_OPERAND_FUNCTIONS(X) \
  X(NotEqual) \
  X(Equal)    \
  X(Greater)  \
  X(Less)
// clang-format on
