SELECT E.CODIGO_EMPRESA,
to_char(e.codigo_empresa,'09')||' - '||e.razao_social "RAZAO_SOCIAL",
p.METODO_RENDIMENTO_PONDERADO
FROM VORLA_FIS.EMPRESA  E ,
VORLA_PCP.PARAMETROS P
WHERE  E.CODIGO_EMPRESA = P.CODIGO_EMPRESA
AND E.codigo_empresa IN (SELECT ep.codigo_empresa FROM vorla.empresas_permitidas ep)
