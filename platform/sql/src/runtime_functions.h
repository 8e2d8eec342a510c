#pragma once
// The names of the runtime's SQLite functions, written once: the translator
// emits calls of them and installOracleRuntime registers them by these names.
namespace sql::detail::runtime {

inline constexpr char kAbs[] = "oracle_abs";
inline constexpr char kAddMonths[] = "oracle_add_months";
inline constexpr char kArith[] = "oracle_arith";
inline constexpr char kArithPart[] = "oracle_arith_part";
// In the operators of oracle_arith and oracle_arith_part: the operand is a
// part made by oracle_arith_part, its steps taken at this place.
inline constexpr char kSpliceOperator = '&';
inline constexpr char kAvg[] = "oracle_avg";
inline constexpr char kCeil[] = "oracle_ceil";
inline constexpr char kCheckedDate[] = "oracle_checked_date";
inline constexpr char kChr[] = "oracle_chr";
inline constexpr char kCompare[] = "oracle_compare";
inline constexpr char kConcat[] = "oracle_concat";
inline constexpr char kCountDistinct[] = "oracle_count_distinct";
inline constexpr char kDate[] = "oracle_date";
inline constexpr char kDateArith[] = "oracle_date_arith";
inline constexpr char kFitNumber[] = "oracle_fit_number";
inline constexpr char kFitText[] = "oracle_fit_text";
inline constexpr char kFloor[] = "oracle_floor";
inline constexpr char kInitcap[] = "oracle_initcap";
inline constexpr char kInstr[] = "oracle_instr";
inline constexpr char kLastDay[] = "oracle_last_day";
inline constexpr char kLength[] = "oracle_length";
inline constexpr char kListagg[] = "oracle_listagg";
inline constexpr char kListaggDistinct[] = "oracle_listagg_distinct";
inline constexpr char kLower[] = "oracle_lower";
inline constexpr char kLpad[] = "oracle_lpad";
inline constexpr char kLtrim[] = "oracle_ltrim";
inline constexpr char kMedian[] = "oracle_median";
inline constexpr char kMod[] = "oracle_mod";
inline constexpr char kMonthsBetween[] = "oracle_months_between";
inline constexpr char kNextDay[] = "oracle_next_day";
inline constexpr char kNum[] = "oracle_num";
inline constexpr char kNumber[] = "oracle_number";
inline constexpr char kPower[] = "oracle_power";
inline constexpr char kRaise[] = "oracle_raise";
inline constexpr char kRegexpCount[] = "oracle_regexp_count";
inline constexpr char kRegexpInstr[] = "oracle_regexp_instr";
inline constexpr char kRegexpLike[] = "oracle_regexp_like";
inline constexpr char kRegexpReplace[] = "oracle_regexp_replace";
inline constexpr char kRegexpSubstr[] = "oracle_regexp_substr";
inline constexpr char kRemainder[] = "oracle_remainder";
inline constexpr char kReplace[] = "oracle_replace";
inline constexpr char kRound[] = "oracle_round";
inline constexpr char kRoundDate[] = "oracle_round_date";
inline constexpr char kRpad[] = "oracle_rpad";
inline constexpr char kRtrim[] = "oracle_rtrim";
inline constexpr char kSetNls[] = "oracle_set_nls";
inline constexpr char kSign[] = "oracle_sign";
inline constexpr char kSqrt[] = "oracle_sqrt";
inline constexpr char kSubstr[] = "oracle_substr";
inline constexpr char kSum[] = "oracle_sum";
inline constexpr char kSysdate[] = "oracle_sysdate";
inline constexpr char kToChar[] = "oracle_to_char";
inline constexpr char kToCharDate[] = "oracle_to_char_date";
inline constexpr char kToDate[] = "oracle_to_date";
inline constexpr char kToNumber[] = "oracle_to_number";
inline constexpr char kTrim[] = "oracle_trim";
inline constexpr char kTrunc[] = "oracle_trunc";
inline constexpr char kTruncDate[] = "oracle_trunc_date";
inline constexpr char kUpper[] = "oracle_upper";
inline constexpr char kUser[] = "oracle_user";
// Registered by the owner of the connection, which knows the roles.
inline constexpr char kSetRole[] = "oracle_set_role";

}  // namespace sql::detail::runtime
