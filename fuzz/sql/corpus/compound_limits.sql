select n from (select 1 n from dual union all select 2 from dual union select 3 from dual minus select 1e-131 from dual) where n > 1E-130
union all select 9.99e125 from pragma_table_list
