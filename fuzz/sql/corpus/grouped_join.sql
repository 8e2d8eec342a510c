SELECT a.id, COUNT(DISTINCT b.id) n, SUM(b.id), MIN(b.dia), count(*),
       row_number() over(PARTITION BY a.id ORDER BY c.numero) r
  FROM s.b b, s.a a, vorla.clausula_in c
 WHERE b.id = a.b_id AND a.id = c.numero(+) AND b.kind = 'x' AND :p = 1
 GROUP BY a.id, c.numero
