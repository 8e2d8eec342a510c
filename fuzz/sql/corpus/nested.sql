SELECT x.*, --PRG# 7810
decode(:codigo_empresa, 0, '< Todas >', (select 1 from dual)) p, sum(sum(x.id)) over (partition by x.name order by x.id) s
FROM (select id, name from s.a where name like 'a%' group by id, name) x /* Clausula WHERE */