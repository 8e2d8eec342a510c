select /*PRG# 4901*/ 1,
(l.id_linha_producao||' - '||l.descricao) descricao
from vorla_pcp.linha_producao l
where l.tipo_processo = 'M'
and l.codigo_empresa = decode(:empresa,0, l.codigo_empresa, :empresa)
and l.codigo_empresa IN (SELECT codigo_empresa FROM vorla.empresas_permitidas)
and l.id_linha_producao  = :id_linha_producao
